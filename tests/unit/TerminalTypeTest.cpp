// The terminal type read from TERM and the system's terminfo entries: what each kind of type is
// found as, the sequences drawn with (no delay padding among them), and the cursor placed by a
// terminal's own form of cup as well as by the ANSI one.
#include "platform/terminal/TerminalType.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace orvex::platform {
namespace {

// TERM as the case gives it (unset for nullopt) for the case's lifetime.
struct TermForTest {
    std::optional<std::string> Before;
    explicit TermForTest(const std::optional<std::string>& Value) {
        if (const char* Found = std::getenv("TERM")) Before = Found;
        if (Value)
            ::setenv("TERM", Value->c_str(), 1);
        else
            ::unsetenv("TERM");
    }
    ~TermForTest() {
        if (Before)
            ::setenv("TERM", Before->c_str(), 1);
        else
            ::unsetenv("TERM");
    }
    TermForTest(const TermForTest&) = delete;
    TermForTest& operator=(const TermForTest&) = delete;
};

struct TypeCase {
    const char* Name;
    std::optional<std::string> Term;
    TypeFound Found;
    std::string CursorAt2And4;  // CursorTo(Type, 2, 4); unchecked where the type cannot place it
    bool OwnScreen;             // an alternate screen to draw on
};

void PrintTo(const TypeCase& Case, std::ostream* Out) { *Out << Case.Name; }

class TerminalTypes : public testing::TestWithParam<TypeCase> {};

TEST_P(TerminalTypes, AreFoundAsTheirEntriesSay) {
    const TypeCase& Case = GetParam();
    const TermForTest Term(Case.Term);
    const TerminalType Type = LoadTerminalType(STDOUT_FILENO);
    EXPECT_EQ(Type.Found, Case.Found);
    EXPECT_EQ(Type.Name, Case.Term.value_or(""));
    if (Case.Found == TypeFound::CannotPlaceCursor) return;
    EXPECT_EQ(CursorTo(Type, 2, 4), Case.CursorAt2And4);
    EXPECT_EQ(!Type.EnterScreen.empty(), Case.OwnScreen);
    // Delays ("$<5>") are for terminals on slow lines, never bytes to send.
    for (const std::string* Sequence : {&Type.Clear, &Type.ClearToLineEnd, &Type.Reverse, &Type.Normal, &Type.EnterScreen,
                                        &Type.LeaveScreen, &Type.CursorShown, &Type.Bell})
        EXPECT_EQ(Sequence->find("$<"), std::string::npos) << *Sequence;
    EXPECT_FALSE(Type.Clear.empty());
    EXPECT_FALSE(Type.Bell.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Types, TerminalTypes,
    testing::Values(
        TypeCase{"Xterm", "xterm", TypeFound::Described, "\x1b[3;5H", true},
        // vt100's entry pads its cursor address, its clearing and its attributes.
        TypeCase{"Vt100WithDelays", "vt100", TypeFound::Described, "\x1b[3;5H", false},
        // vt52 places the cursor with ESC Y and two characters: the terminfo library works it out.
        TypeCase{"Vt52OwnCursorForm", "vt52", TypeFound::Described, "\x1bY\"$", false},
        TypeCase{"Dumb", "dumb", TypeFound::CannotPlaceCursor, "", false},
        TypeCase{"Unknown", "no-such-terminal", TypeFound::Unknown, "\x1b[3;5H", false},
        TypeCase{"Empty", "", TypeFound::Unset, "\x1b[3;5H", false},
        TypeCase{"Unset", std::nullopt, TypeFound::Unset, "\x1b[3;5H", false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace orvex::platform

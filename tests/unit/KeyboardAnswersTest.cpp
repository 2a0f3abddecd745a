// The keyboard dialogues on the headless host: digit runs of a typed answer, one-key answers,
// discarding typed-ahead keys, and the message line without screen control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/KeyboardAnswers.h"
#include "platform/headless/HeadlessHost.h"
#include "screen/ScreenControl.h"
#include "state/ViewerState.h"
#include "textio/TextOutput.h"

namespace orvex {
namespace {

using platform::Machine;

TEST(ExtractDigitGroups, CollectsTheFirstRunsOfDigitsInOrder) {
    struct Case {
        const char* Answer;
        int Count;
        std::vector<Text> Groups;
    };
    const Case Cases[] = {
        {"12ab34", 2, {"12", "34"}},
        {"12ab34", 1, {"12"}},
        {"12ab34", 3, {"12", "34", ""}},
        {"ab", 1, {""}},
        {"5", 1, {"5"}},
        {"x", 3, {"", "", ""}},
        {"", 2, {"", ""}},
        // Runs that end with the text.
        {"ab7", 1, {"7"}},
        {"4x56", 2, {"4", "56"}},
        {"9", 2, {"9", ""}},
        // Signs, points and blanks only separate runs.
        {"-3.25", 2, {"3", "25"}},
        {"7 8", 1, {"7"}},
        {"007", 1, {"007"}},
    };
    for (const Case& Each : Cases)
        EXPECT_EQ(ExtractDigitGroups(Each.Answer, Each.Count), Each.Groups)
            << '"' << Each.Answer << "\" with " << Each.Count;
}

class KeyboardAnswersTest : public testing::Test {
protected:
    // A fresh KOMBIX run with the keys scripted.
    static void Start(platform::HeadlessSetup Setup = {}, const BuildConfiguration& Configuration = KombixConfiguration) {
        platform::StartHeadless(std::move(Setup));
        StartRun(Configuration);
    }
    void SetUp() override { Start(); }

    const platform::HeadlessResult& Headless = platform::HeadlessSoFar();
};

// A key without a character (0 and its scan code, taken together) answers nothing, whatever
// letter shares its scan code: the Down arrow P, F7 A, PgDn Q.
TEST_F(KeyboardAnswersTest, GetAnswerKeyUpperCasesOnlyTheLettersAToZAndEchoesNothing) {
    struct Case {
        std::string Codes;
        Text Answer;
    };
    const Case Cases[] = {
        {"a", "A"},        {"z", "Z"},          {"Q", "Q"},          {"1", "1"},
        {"?", "?"},        {"\r", "\r"},        {"`", "`"},          {"{", "{"},
        {"\x82", "\x82"},  {{'\0', 80}, ""},    {{'\0', 65}, ""},    {{'\0', 81}, ""},
    };
    for (const Case& Each : Cases) {
        Start({.Script = {platform::ScriptedKey{Each.Codes}}});
        EXPECT_EQ(GetAnswerKey(), Each.Answer) << "key code " << int(static_cast<unsigned char>(Each.Codes.back()));
        EXPECT_EQ(Headless.Console, "");
        EXPECT_TRUE(Machine.TypeAhead.empty());
    }
}

TEST_F(KeyboardAnswersTest, FlushTypeAheadDiscardsEveryWaitingKeyAndTheNextAnswerIsANewKey) {
    // Three keys typed ahead, one of them a key without a character (0 and its scan code).
    platform::HeadlessSetup Setup;
    platform::ScriptKeyAtPoll(Setup, "q", 0);
    platform::ScriptKeyAtPoll(Setup, {'\0', 81}, 0);
    platform::ScriptKeyAtPoll(Setup, "5", 0);
    platform::ScriptKeys(Setup, "n");
    Start(Setup);
    FlushTypeAhead();
    EXPECT_TRUE(Machine.TypeAhead.empty());
    EXPECT_EQ(Headless.Waits, 0);
    EXPECT_EQ(GetAnswerKey(), "N");
    EXPECT_EQ(Headless.Waits, 1);
}

TEST_F(KeyboardAnswersTest, FlushTypeAheadWithNothingTypedReturnsAtOnce) {
    platform::HeadlessSetup Setup;
    platform::ScriptKeys(Setup, "y");
    Start(Setup);
    FlushTypeAhead();
    EXPECT_EQ(Headless.Waits, 0);
    EXPECT_EQ(Headless.KeysLeft.size(), 1u);
}

TEST_F(KeyboardAnswersTest, ShowMessageWithoutScreenControlIsANewLineWhereTheCursorStands) {
    Start({}, PlainConsoleConfiguration);
    // Rows of text above and below the cursor, so any blanking or cursor move shows.
    for (int Row = 0; Row < 25; ++Row) {
        Locate(Row, 0);
        WriteAttributed(7, "row " + std::to_string(Row));
    }
    Locate(10, 0);
    const auto Before = [] {
        std::vector<std::string> Rows;
        for (int Row = 0; Row < 25; ++Row) Rows.push_back(platform::ScreenRowText(Row));
        return Rows;
    }();

    ShowMessage("\aTry again");

    EXPECT_EQ(Headless.Console, "\aTry again\r\n");
    EXPECT_EQ(Headless.Bells, 1);
    EXPECT_EQ(Machine.Screen.CursorRow, 11);
    EXPECT_EQ(Machine.Screen.CursorColumn, 0);
    EXPECT_EQ(Output.PrintColumn, 1u);
    for (int Row = 0; Row < 25; ++Row) {
        std::string Expected = Before[Row];
        if (Row == 10) Expected.replace(0, 9, "Try again");
        EXPECT_EQ(platform::ScreenRowText(Row), Expected) << "row " << Row;
    }
}

}  // namespace
}  // namespace orvex

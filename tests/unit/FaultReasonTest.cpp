// Why a program ended with a fault, as the line on standard error tells it: each format error
// in the checker's own words at the checker's line, a line over the limit, names typed on the
// general build's command line (directories, empty name fields, characters that are no drive
// letter, control characters), and the line itself made safe to show.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CheckedBytes.h"
#include "FilesTestDirectory.h"
#include "check/HelpFileCheck.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/terminal/FaultLine.h"
#include "shell/UnixOptions.h"
#include "shell/Viewer.h"
#include "state/BuildConfiguration.h"
#include "textio/Text.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using platform::Machine;

// The checker's first error in the file, as "LINE: message"; empty when it finds none.
std::string CheckersFirstError(const std::string& Bytes) {
    for (const Finding& Found : CheckBytes(Bytes))
        if (Found.Level == Severity::Error) return std::to_string(Found.Line) + ": " + Found.Message;
    return {};
}

std::string NoticeOf(const std::optional<platform::FaultNotice>& Notice) {
    if (!Notice) return "(none)";
    return Notice->File + ":" + std::to_string(Notice->Line) + ": " + Notice->Reason;
}

struct MalformedCase {
    const char* Name;
    std::string Bytes;
    std::string Keys;          // what the reader answers before the fault is met
    int Exit;
    std::string Notice;        // "FILE:LINE: reason", which the checker's first error begins with
};

void PrintTo(const MalformedCase& Case, std::ostream* Out) { *Out << Case.Name; }

class MalformedHelpFile : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedHelpFile, TellsTheFirstErrorWithItsLine) {
    const MalformedCase& Case = GetParam();
    FilesTestDirectory Directory;
    Directory.Write("KOMBIX.HLP", Case.Bytes);
    platform::HeadlessSetup Setup{.Directory = Directory.Name()};
    platform::ScriptKeys(Setup, Case.Keys);
    EXPECT_EQ(platform::RunHeadless([] { RunViewer(KombixConfiguration); }, Setup).ExitStatus, Case.Exit);
    EXPECT_EQ(NoticeOf(Machine.Fault), Case.Notice);
    // The checker's words may go on with what the file would need.
    const std::string Checker = CheckersFirstError(Case.Bytes);
    EXPECT_TRUE(("KOMBIX.HLP:" + Checker).starts_with(Case.Notice)) << Checker;
}

const std::string Over(TextLimit + 1, 'x');
const std::string Menu = "Rev 1\r\n3\r\n~\r\n 1 One\r\n 2 Two\r\n~\r\n";

INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedHelpFile,
    testing::Values(
        MalformedCase{"Empty", "", "", 1, "KOMBIX.HLP:1: no file date line: the file ends before it"},
        MalformedCase{"OnlyComments", "; a\r\n; b\r\n", "", 1, "KOMBIX.HLP:2: no file date line: the file ends before it"},
        MalformedCase{"DateLineIsADelimiter", "; a\r\n~ Rev 1\r\n2\r\n", "", 1,
                      "KOMBIX.HLP:2: the file date line begins with \"~\""},
        MalformedCase{"NoCountLine", "Rev 1\r\n; only a remark\r\n", "", 1,
                      "KOMBIX.HLP:2: no count line: the file ends before it"},
        MalformedCase{"EmptyCountLine", "Rev 1\r\n\r\n~\r\n", "", 1, "KOMBIX.HLP:2: the count line is empty"},
        MalformedCase{"CountLineNotADigit", "Rev 1\r\n; count\r\n0\r\n~\r\n", "", 1,
                      "KOMBIX.HLP:3: the count line \"0\" does not begin with a digit from 1 to 9"},
        MalformedCase{"CountLineMissing", "Rev 1\r\nPRINTOK\r\nTITLE: T\r\n~\r\n 1 One\r\n~\r\nONE\r\n~\r\n", "", 1,
                      "KOMBIX.HLP:2: no count line: \"PRINTOK\" stands where it belongs"},
        MalformedCase{"DateLineMissing", "2\r\n~\r\n 1 One\r\n~\r\nONE\r\n~\r\n", "", 1,
                      "KOMBIX.HLP:2: no file date line: the count line \"2\" stands where it belongs, and the first "
                      "delimiter line where the count line belongs"},
        MalformedCase{"CountOutOfRange", "Rev 1\r\n40000\r\n~\r\n", "", 1,
                      "KOMBIX.HLP:2: count out of range: the count line \"40000\" gives 40000, but its value, "
                      "fraction dropped, must lie between 1 and 32767"},
        MalformedCase{"EndsInThePreamble", "Rev 1\r\n2\r\nPRINTOK\r\n", "", 1,
                      "KOMBIX.HLP:3: no first delimiter line: the file ends in the preamble"},
        MalformedCase{"EndsInTheMenuAtAnUnterminatedLine", "Rev 1\r\n2\r\n~\r\n 1 One\r\nlost", "", 1,
                      "KOMBIX.HLP:5: no second delimiter line: the file ends in the menu block"},
        // In UTF-8, a character cut by the end of the data: its bytes stand for themselves.
        MalformedCase{"Utf8EndsInTheMenuAtACutCharacter", "\xef\xbb\xbfRev 1\r\n2\r\n~\r\n 1 One\r\nlost \xc3", "", 1,
                      "KOMBIX.HLP:5: no second delimiter line: the file ends in the menu block"},
        MalformedCase{"EndsInTheMenuAtTheEndOfFileMark", "Rev 1\r\n2\r\n~\r\n 1 One\r\n\x1a~\r\n", "", 1,
                      "KOMBIX.HLP:5: no second delimiter line: the file ends in the menu block"},
        // The count line promises more sections than the file opens: told at the count line, with
        // the sections the file holds (a last one without its closing delimiter counts when it
        // holds text) and the ones that end the viewer.
        MalformedCase{"PromisedSectionMissing", Menu + "ONE\r\n", "2y", 1,
                      "KOMBIX.HLP:2: the count line promises 2 sections (it holds one more than their number), but "
                      "the file holds 1: choosing section 2 ends the viewer with its format error"},
        MalformedCase{"PromisedSectionMissingAfterAnEmptyOpenOne", "D\n5\n~\nmenu\n~\nA1\n~\nB1\n~\n", "4y", 1,
                      "KOMBIX.HLP:2: the count line promises 4 sections (it holds one more than their number), but "
                      "the file holds 2: choosing section 4 ends the viewer with its format error"},
        MalformedCase{"ManyPromisedSectionsMissing", "; c\nD\n; c\n7\n~\nmenu\n~\nA1\n~\nB1\n; c\n", "6y", 1,
                      "KOMBIX.HLP:4: the count line promises 6 sections (it holds one more than their number), but "
                      "the file holds 2: choosing any section from 3 to 6 ends the viewer with its format error"},
        MalformedCase{"HeaderLineOverTheLimit", "Rev 1\r\n" + Over + "\r\n~\r\n", "", 2,
                      "KOMBIX.HLP:2: line longer than 32760 bytes: the viewer stops here with a memory error"},
        MalformedCase{"MenuLineOverTheLimit", "Rev 1\r\n2\r\n~\r\n 1 One\r\n" + Over + "\r\n", "", 2,
                      "KOMBIX.HLP:5: line longer than 32760 bytes: the viewer stops here with a memory error"},
        // Passed over on the way to section 2, without being gathered.
        MalformedCase{"SkippedLineOverTheLimit", Menu + "ONE\r\n" + Over + "\r\n~\r\nTWO\r\n~\r\n", "2y", 2,
                      "KOMBIX.HLP:8: line longer than 32760 bytes: the viewer stops here with a memory error"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A name typed on the general build's command line, in a directory holding GUIDE.HLP, a file
// spelt ".hlp" and DOCS/guide.hlp: what the screen shows, the exit status and the reason told.
struct NameCase {
    const char* Name;
    std::string Tail;
    std::string Shown;   // row 2 for a file found ("Text file date: ..."), else the name on row 3
    int Exit;
    std::string Notice;  // "FILE:0: reason" with {DIR} for the directory's full path; empty: none
};

void PrintTo(const NameCase& Case, std::ostream* Out) { *Out << Case.Name; }

class TypedName : public testing::TestWithParam<NameCase> {};

TEST_P(TypedName, FindsOnlyWhatTheNameRulesName) {
    const NameCase& Case = GetParam();
    FilesTestDirectory Directory;
    const std::string Body = "\r\n2\r\n~\r\n 1 One\r\n~\r\nONE\r\n~\r\n";
    Directory.Write("GUIDE.HLP", "Guide date" + Body);
    Directory.Write(".hlp", "Hidden date" + Body);
    fs::create_directory(Directory.Path / "DOCS");
    Directory.Write("DOCS/guide.hlp", "Docs date" + Body);

    const platform::HeadlessResult Run = platform::RunHeadless([] { RunViewer(GeneralConfiguration); },
                                                               {.CommandTail = Case.Tail, .Directory = Directory.Name()});
    EXPECT_EQ(Run.ExitStatus, Case.Exit);
    const bool Found = Case.Shown.starts_with("Text file date: ");
    const bool Fatal = Case.Exit == platform::ExitFatalFileError;
    const std::string Row = Fatal ? Case.Shown + " not found or contains format error" : Case.Shown;
    EXPECT_EQ(platform::ScreenRowText(Found ? 2 : 3).substr(0, Row.size()), Row);
    if (Fatal) {
        // The one bell of the fatal screen: a bell in the name is shown, never rung.
        EXPECT_EQ(Run.Bells, 1);
        EXPECT_EQ(Machine.Screen.CursorRow, 5);
    }
    std::string Notice = Case.Notice;
    if (const auto At = Notice.find("{DIR}"); At != std::string::npos)
        Notice.replace(At, 5, fs::canonical(Directory.Path).string());
    EXPECT_EQ(Case.Notice.empty() ? "(none)" : Notice, NoticeOf(Machine.Fault));
}

INSTANTIATE_TEST_SUITE_P(
    Names, TypedName,
    testing::Values(
        NameCase{"Plain", "guide", "Text file date: Guide date", 3, ""},
        NameCase{"InADirectory", "DOCS/guide.txt", "Text file date: Docs date", 3, ""},
        NameCase{"DirectoryTakenAsTyped", "DOCS/../guide", "Text file date: Guide date", 3, ""},
        NameCase{"DirectoryCaseMatters", "docs/guide", "GUIDE.HLP", 1,
                 "GUIDE.HLP:0: not found: the directory docs cannot be read: No such file or directory"},
        NameCase{"FullStop", ".", ".HLP", 1, ".HLP:0: not found in {DIR}: \".\" is cut at its first full stop"},
        NameCase{"TwoFullStops", "..", ".HLP", 1, ".HLP:0: not found in {DIR}: \"..\" is cut at its first full stop"},
        // A name cut by the rules and not found: the name as typed and the rule that cut it.
        NameCase{"CutToEightCharacters", "coffeeguide", "COFFEEGU.HLP", 1,
                 "COFFEEGU.HLP:0: not found in {DIR}: \"coffeeguide\" is cut to 8 characters"},
        NameCase{"CutAtTheFullStop", "manual.txt", "MANUAL.HLP", 1,
                 "MANUAL.HLP:0: not found in {DIR}: \"manual.txt\" is cut at its first full stop"},
        NameCase{"CutBothWays", "coffeeguide.txt", "COFFEEGU.HLP", 1,
                 "COFFEEGU.HLP:0: not found in {DIR}: \"coffeeguide.txt\" is cut at its first full stop and to 8 "
                 "characters"},
        NameCase{"CutAfterADirectory", "DOCS/guidebook", "GUIDEBOO.HLP", 1,
                 "GUIDEBOO.HLP:0: not found in DOCS: \"guidebook\" is cut to 8 characters"},
        NameCase{"CutWithADrive", "a:coffeeguide", "A:COFFEEGU.HLP", 1,
                 "A:COFFEEGU.HLP:0: not found: no drive letter names a directory on this system: \"a:coffeeguide\" "
                 "is cut to 10 characters (with its drive)"},
        // Cut, but found: nothing is told.
        NameCase{"CutAndFound", "Guide.Text", "Text file date: Guide date", 3, ""},
        NameCase{"ParentDirectoryOnly", "../", ".HLP", 1,
                 ".HLP:0: not found in .."},
        NameCase{"DirectoryOnly", "DOCS/", ".HLP", 1, ".HLP:0: not found in DOCS"},
        NameCase{"AtSignBeforeTheColon", "@:guide", "@:GUIDE.HLP", 1,
                 "@:GUIDE.HLP:0: not found: no drive letter names a directory on this system"},
        NameCase{"GraveAccentBeforeTheColon", "`:guide", "`:GUIDE.HLP", 1,
                 "`:GUIDE.HLP:0: not found: no drive letter names a directory on this system"},
        NameCase{"DriveLetterOutOfRange", "q:guide", "", 2,
                 "Q:GUIDE.HLP:0: not a usable file name: at most 14 characters, a drive only as A: to P:, and no "
                 "\":\", \"*\" or \"?\" elsewhere"},
        NameCase{"Bell", "a\ab", "A\aB.HLP", 1, "A\aB.HLP:0: not found in {DIR}"},
        NameCase{"Backspace", "ab\b", "AB\b.HLP", 1,
                 "AB\b.HLP:0: not found in {DIR}"},
        NameCase{"Tab", "a\tb", "A\tB.HLP", 1, "A\tB.HLP:0: not found in {DIR}"},
        NameCase{"LineFeed", "a\nb", "A\nB.HLP", 1,
                 "A\nB.HLP:0: not found in {DIR}"},
        NameCase{"CarriageReturn", "abc\r", "ABC\r.HLP", 1,
                 "ABC\r.HLP:0: not found in {DIR}"},
        NameCase{"Escape", "\x1b[2J", "\x1b[2J.HLP", 1,
                 "\x1b[2J.HLP:0: not found in {DIR}"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The locale of a test, put back at its end.
struct LocaleForTest {
    std::string Before = std::setlocale(LC_CTYPE, nullptr);
    explicit LocaleForTest(const char* Name) { EXPECT_NE(std::setlocale(LC_CTYPE, Name), nullptr) << Name; }
    ~LocaleForTest() { std::setlocale(LC_CTYPE, Before.c_str()); }
};

struct LineCase {
    const char* Name;
    platform::FaultNotice Notice;
    bool Utf8;
    std::string Line;
};

void PrintTo(const LineCase& Case, std::ostream* Out) { *Out << Case.Name; }

class FaultLineText : public testing::TestWithParam<LineCase> {};

TEST_P(FaultLineText, IsSafeToShow) {
    const LineCase& Case = GetParam();
    const LocaleForTest Locale(Case.Utf8 ? "C.UTF-8" : "C");
    EXPECT_EQ(platform::FaultLine("ORVEX", Case.Notice, Case.Utf8), Case.Line);
}

const std::string Hostile = "A\a\x1b]0;X\x9b\r\n.HLP";

INSTANTIATE_TEST_SUITE_P(
    Lines, FaultLineText,
    testing::Values(
        LineCase{"FileAndLine", {"KOMBIX.HLP", 3, "the count line is empty"}, true,
                 "ORVEX: KOMBIX.HLP:3: the count line is empty\n"},
        LineCase{"NoLine", {"GUIDE.HLP", 0, "not found in /home"}, true, "ORVEX: GUIDE.HLP: not found in /home\n"},
        LineCase{"NoFile", {"", 0, "cannot draw on this terminal"}, true, "ORVEX: cannot draw on this terminal\n"},
        // Control characters and a byte that starts no character show as their glyphs; the
        // characters of the locale stay.
        LineCase{"ControlsAsGlyphs", {Hostile, 0, "not found in caf\xc3\xa9"}, true,
                 "ORVEX: A\u2022\u2190]0;X\u00a2\u266a\u25d9.HLP: not found in caf\u00e9\n"},
        LineCase{"ControlsAsAsciiStandIns", {Hostile, 0, "not found in caf\xc3\xa9"}, false,
                 "ORVEX: A*<]0;Xc*#.HLP: not found in caf+-\n"},
        // Bidirectional controls, zero-width characters, a soft hyphen and a byte order mark
        // would reorder or hide part of the name: each shows as the glyphs of its bytes.
        LineCase{"InvisibleAndReorderingAsGlyphs", {"a\u202Eb\u2066c\u200Bd\u00ADe\uFEFF.HLP", 0, "not found in /x\u2067y\u200Fz"},
                 true,
                 "ORVEX: a\u0393\u00c7\u00abb\u0393\u00fc\u00aac\u0393\u00c7\u00efd\u252c\u00a1e\u2229\u2557\u2510.HLP: "
                 "not found in /x\u0393\u00fc\u00bay\u0393\u00c7\u00c5z\n"},
        // Letters of other scripts, also right-to-left ones, stay as they are.
        LineCase{"OtherScriptsStay", {"\u05E9\u05DC\u05D5\u05DD.HLP", 0, "not found in /\u0436"}, true,
                 "ORVEX: \u05E9\u05DC\u05D5\u05DD.HLP: not found in /\u0436\n"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ProgramName, IsTheLastPartOfThePathItWasCalledBy) {
    EXPECT_EQ(platform::ProgramName("/usr/bin/kombix", "KOMBIX"), "kombix");
    EXPECT_EQ(platform::ProgramName("../build/ORVEX", "ORVEX"), "ORVEX");
    EXPECT_EQ(platform::ProgramName("", "KOMBIX"), "KOMBIX");
}

// The arguments as main gets them: modifiable, ending with a null pointer.
struct ArgumentList {
    std::vector<std::string> Texts;
    std::vector<char*> Pointers;
    int Count;
    explicit ArgumentList(std::vector<std::string> Given) : Texts(std::move(Given)), Count(static_cast<int>(Texts.size())) {
        for (std::string& Text : Texts) Pointers.push_back(Text.data());
        Pointers.push_back(nullptr);
    }
    std::vector<std::string> Left() const { return {Pointers.begin(), Pointers.begin() + Count}; }
};

// The first argument before "--" that begins with "-" and is more than "-" decides: the usage
// text, the version line, or the refusal; "--" itself is taken out of the viewer's command line.
TEST(UnixOptions, FirstOptionDecidesAndDoubleDashEndsThem) {
    const struct {
        const char* Name;
        std::vector<std::string> Arguments;
        std::string Answer;   // "usage", "version", "refused ARGUMENT" or "" for the viewer
        std::vector<std::string> ViewerArguments;  // what the viewer is left
    } Cases[] = {
        {"long version", {"/usr/bin/orvex", "--version"}, "version", {"/usr/bin/orvex", "--version"}},
        {"short version", {"orvex", "-V"}, "version", {"orvex", "-V"}},
        {"short help", {"kombix", "-h"}, "usage", {"kombix", "-h"}},
        {"first one counts", {"orvex", "guide", "--version", "--help"}, "version",
         {"orvex", "guide", "--version", "--help"}},
        {"unknown before help", {"orvex", "-x", "--help"}, "refused -x", {"orvex", "-x", "--help"}},
        {"lower-case v", {"orvex", "-v"}, "refused -v", {"orvex", "-v"}},
        {"help with a value", {"orvex", "--help=1"}, "refused --help=1", {"orvex", "--help=1"}},
        {"upper-case long option", {"orvex", "--HELP"}, "refused --HELP", {"orvex", "--HELP"}},
        {"short options together", {"orvex", "-hV"}, "refused -hV", {"orvex", "-hV"}},
        {"after the name", {"orvex", "guide", "-x"}, "refused -x", {"orvex", "guide", "-x"}},
        {"dedicated build refuses too", {"kombix", "--versio"}, "refused --versio", {"kombix", "--versio"}},
        {"a name", {"orvex", "guide"}, "", {"orvex", "guide"}},
        {"question mark", {"orvex", "?"}, "", {"orvex", "?"}},
        {"dash alone", {"orvex", "-"}, "", {"orvex", "-"}},
        {"double dash ends the options", {"orvex", "--", "-h"}, "", {"orvex", "-h"}},
        {"only the first double dash goes", {"orvex", "--", "--"}, "", {"orvex", "--"}},
        {"option before the double dash", {"orvex", "-V", "--", "-x"}, "version", {"orvex", "-V", "-x"}},
        {"no arguments", {"kombix"}, "", {"kombix"}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        ArgumentList Arguments(Case.Arguments);
        const UnixOptions Options =
            ReadUnixOptions(GeneralConfiguration, "9.9", Arguments.Count, Arguments.Pointers.data());
        const std::string Program = platform::ProgramName(Case.Arguments[0], "ORVEX");
        std::string Answer;
        if (Options.UnknownOption) Answer = "refused " + *Options.UnknownOption;
        if (Options.Answer)
            Answer = *Options.Answer == Program + " (ORVEX) 9.9\n" ? "version"
                     : Options.Answer->starts_with("Usage: ")   ? "usage"
                                                                 : *Options.Answer;
        EXPECT_EQ(Answer, Case.Answer);
        EXPECT_EQ(Arguments.Left(), Case.ViewerArguments);
        EXPECT_EQ(Arguments.Pointers[static_cast<std::size_t>(Arguments.Count)], nullptr);
    }
}

// The usage text names the options, the keys, the printer and every exit status.
TEST(UnixOptions, UsageTellsWhatAUserLooksFor) {
    const auto Usage = [](const BuildConfiguration& Configuration, const char* Program) {
        ArgumentList Arguments({Program, "--help"});
        return ReadUnixOptions(Configuration, "9.9", Arguments.Count, Arguments.Pointers.data()).Answer.value_or("");
    };
    const std::string Kombix = Usage(KombixConfiguration, "KOMBIX");
    EXPECT_TRUE(Kombix.starts_with("Usage: KOMBIX [-h | --help | -V | --version]\nShows the help file KOMBIX.HLP "));
    for (const char* Told : {"[MORE]", "Ctrl-C", "Ctrl-Z", "ORVEX_PRINTER", "4 terminal unusable", "5 unknown",
                             "\"--\"", "man kombix"})
        EXPECT_NE(Kombix.find(Told), std::string::npos) << Told;
    const std::string General = Usage(GeneralConfiguration, "ORVEX");
    EXPECT_TRUE(General.starts_with("Usage: ORVEX [NAME | DIR/NAME | ?]\n"));
    for (const char* Told : {"MAINHELP.HLP", "\"ORVEX -- -X\" shows -X.HLP"})
        EXPECT_NE(General.find(Told), std::string::npos) << Told;
}

}  // namespace
}  // namespace orvex

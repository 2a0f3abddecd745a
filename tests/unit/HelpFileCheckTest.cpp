// The help file checker: one broken file per error and warning with its line and message, files
// that hold nothing to report, warnings repeated past their limit, the demo help files, and the
// command's options, streams and exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "CheckedBytes.h"
#include "FilesTestDirectory.h"
#include "check/CheckCommand.h"
#include "check/HelpFileCheck.h"
#include "textio/LineGathering.h"
#include "textio/Text.h"

namespace orvex {
namespace {

using namespace std::string_literals;

// "LINE: error|warning|note: message" for each finding, in order ("LINE:COLUMN: ..." with a column).
std::vector<std::string> FindingsOf(const std::string& Bytes) {
    std::vector<std::string> Shown;
    for (const Finding& Found : CheckBytes(Bytes)) {
        const char* Level = Found.Level == Severity::Error     ? "error"
                            : Found.Level == Severity::Warning ? "warning"
                                                               : "note";
        const std::string Column = Found.Column > 0 ? ":" + std::to_string(Found.Column) : "";
        Shown.push_back(std::to_string(Found.Line) + Column + ": " + Level + ": " + Found.Message);
    }
    return Shown;
}

// Date line 1, count line 2, the delimiter lines 3 and 5 around a one-line menu block: the first
// section starts on line 6.
std::string Head(const std::string& Count) { return "Rev 1\n" + Count + "\n~\nmenu\n~\n"; }

const std::string Over(TextLimit + 1, 'x');
const std::string Cols81(81, 'w');
const std::string Cols80(80, 'w');

struct BrokenCase {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Findings;
};

class BrokenFiles : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFiles, ReportTheirLineAndMessage) {
    EXPECT_EQ(FindingsOf(GetParam().Bytes), GetParam().Findings);
}

INSTANTIATE_TEST_SUITE_P(
    HelpFileCheck, BrokenFiles,
    testing::Values(
        // Errors: where the viewer stops with its format error.
        BrokenCase{"EmptyFile", "", {"1: error: no file date line: the file ends before it"}},
        BrokenCase{"OnlyRemarks", "; one\n; two\n", {"2: error: no file date line: the file ends before it"}},
        BrokenCase{"DateLineIsADelimiter", "; r\n~ Rev 1\n3\n~\n~\n", {"2: error: the file date line begins with \"~\""}},
        BrokenCase{"NoCountLine", "Rev 1\n; r\n", {"2: error: no count line: the file ends before it"}},
        // A count line refused: the value found, and the count line the file's sections need.
        BrokenCase{"EmptyCountLine", "Rev 1\n\n~\nm\n~\none\n~\n",
                   {"2: error: the count line is empty (the file's 1 section needs the count line 2)"}},
        BrokenCase{"CountLineBeginsWithZero", "Rev 1\n; r\n03\n~\nm\n~\n",
                   {"3: error: the count line \"03\" does not begin with a digit from 1 to 9 (a file without "
                    "sections needs the count line 1)"}},
        BrokenCase{"CountLineBeginsWithABlank", "Rev 1\n 3\n~\nm\n~\none\n~\ntwo\n~\n",
                   {"2: error: the count line \" 3\" does not begin with a digit from 1 to 9 (the file's 2 "
                    "sections need the count line 3)"}},
        BrokenCase{"LongCountLineIsCut", "Rev 1\n0" + std::string(60, '9') + "\n~\nm\n~\n",
                   {"2: error: the count line \"0" + std::string(39, '9') + "...\" does not begin with a digit from "
                    "1 to 9 (a file without sections needs the count line 1)"}},
        BrokenCase{"CountOverTheSectionCount", "Rev 1\n40000\n~\nm\n~\n",
                   {"2: error: count out of range: the count line \"40000\" gives 40000, but its value, fraction "
                    "dropped, must lie between 1 and 32767 (a file without sections needs the count line 1)"}},
        BrokenCase{"CountFarOverTheSectionCount", "Rev 1\n9E99 sections\n~\nm\n~\n",
                   {"2: error: count out of range: the count line \"9E99 sections\" gives more than 32767, but its "
                    "value, fraction dropped, must lie between 1 and 32767 (a file without sections needs the "
                    "count line 1)"}},
        BrokenCase{"CountBelowOne", "Rev 1\n5E-1\n~\nm\n~\n",
                   {"2: error: count out of range: the count line \"5E-1\" gives 0, but its value, fraction "
                    "dropped, must lie between 1 and 32767 (a file without sections needs the count line 1)"}},
        // Header lines left out: named as missing. Line 2 is where the viewer stops.
        BrokenCase{"CountLineMissing", "Rev 1\nPRINTOK\nTITLE: T\n~\nm\n~\none\n~\ntwo\n~\n",
                   {"2: error: no count line: \"PRINTOK\" stands where it belongs (the file's 2 sections need the "
                    "count line 3)"}},
        BrokenCase{"CountLineMissingBeforeTheFirstDelimiter", "Rev 1\n; r\n~\nm\n~\none\n",
                   {"3: error: no count line: the first delimiter line stands where it belongs (the file's 1 "
                    "section needs the count line 2)"}},
        BrokenCase{"DateLineMissing", "3\nPRINTOK\nTITLE: T\n~\nm\n~\none\n~\ntwo\n~\n",
                   {"2: error: no file date line: the count line \"3\" stands where it belongs, and \"PRINTOK\" "
                    "where the count line belongs (the file's 2 sections need the count line 3)"}},
        BrokenCase{"BothHeaderLinesMissing", "; r\n~\n; r\nm\n~\none\n~\n",
                   {"2: error: no file date line and no count line: the first delimiter line stands where the date "
                    "line belongs (the file's 1 section needs the count line 2)"}},
        // The header ends a file cut short: no sections to count.
        BrokenCase{"CountLineMissingInAShortFile", "Rev 1\n~\nmenu\n",
                   {"2: error: no count line: the first delimiter line stands where it belongs"}},
        BrokenCase{"NoFirstDelimiter", "Rev 1\n2\nPRINTOK\nTITLE: T\n",
                   {"4: error: no first delimiter line: the file ends in the preamble"}},
        BrokenCase{"NoSecondDelimiter", "Rev 1\n2\n~\nmenu\n; r\n",
                   {"5: error: no second delimiter line: the file ends in the menu block"}},
        BrokenCase{"LineOverTheLimitInTheMenu", "Rev 1\n2\n~\n" + Over + "\n~\ns\n~\n",
                   {"4: error: line longer than 32760 bytes: the viewer stops here with a memory error"}},
        // Found only when the section is read; the count is not held against a file read part way.
        BrokenCase{"LineOverTheLimitInASection", Head("9") + "one\n~\n" + Over + "\n~\n",
                   {"8: error: line longer than 32760 bytes: the viewer stops here with a memory error"}},
        // The closing delimiter is the unterminated last line: the viewer never sees it.
        BrokenCase{"SecondDelimiterWithoutLineEnd", "Rev 1\n2\n~\nmenu\n~",
                   {"5: error: no second delimiter line: the file ends in the menu block",
                    "5: warning: the last line has no line end: it is never shown"}},
        BrokenCase{"CtrlZInTheHeader", "Rev 1\n\x1a" "3\n~\nm\n~\n",
                   {"2: error: no count line: the file ends before it",
                    "2: warning: a Ctrl-Z ends the data here: what follows it is never read"}},

        // Warnings: the count line against the sections the file holds.
        BrokenCase{"CountPromisesMoreSections", Head("4") + "one\n~\ntwo\n~\n",
                   {"2: warning: the count line promises 3 sections (it holds one more than their number), "
                    "but the file holds 2"}},
        BrokenCase{"CountPromisesFewerSections", Head("2") + "one\n~\ntwo\n~\n; end\n",
                   {"2: warning: the count line promises 1 section (it holds one more than their number), "
                    "but the file holds 2"}},
        BrokenCase{"LastSectionWithoutClosingDelimiter", Head("3") + "one\n~\ntwo\nmore\n",
                   {"9: warning: the last section (2) has no closing delimiter line"}},
        // Section 3 has no opening delimiter line: choosing it ends the viewer.
        BrokenCase{"CountPromisesSectionsNeverOpened", Head("5") + "one\n~\ntwo\n",
                   {"2: error: the count line promises 4 sections (it holds one more than their number), "
                    "but the file holds 2: choosing section 3 or 4 ends the viewer with its format error",
                    "8: warning: the last section (2) has no closing delimiter line"}},
        BrokenCase{"CountPromisesTheSectionAfterTheLast", Head("3") + "one\n",
                   {"2: error: the count line promises 2 sections (it holds one more than their number), "
                    "but the file holds 1: choosing section 2 ends the viewer with its format error",
                    "6: warning: the last section (1) has no closing delimiter line"}},
        BrokenCase{"CountPromisesManySectionsNeverOpened", Head("9") + "one\n~\n",
                   {"2: error: the count line promises 8 sections (it holds one more than their number), "
                    "but the file holds 1: choosing any section from 3 to 8 ends the viewer with its format error"}},
        BrokenCase{"TextAfterTheLastClosingDelimiter", Head("2") + "one\n~\n; r\n\nstray\n",
                   {"9: warning: text after the closing delimiter line of the last section: all sections on "
                    "the screen show it as one more block"}},
        BrokenCase{"UnterminatedLastLine", Head("2") + "one\n~\n; r\nlast words",
                   {"9: warning: the last line has no line end: it is never shown"}},
        BrokenCase{"ClosingDelimiterWithoutLineEnd", Head("2") + "one\n~",
                   {"7: warning: the last section (1) has no closing delimiter line",
                    "7: warning: the last line has no line end: it is never shown"}},
        BrokenCase{"CtrlZBeforeTheEndOfTheData", Head("2") + "one\n~\n\x1a" "one more\n~\n",
                   {"8: warning: a Ctrl-Z ends the data here: what follows it is never read"}},
        BrokenCase{"CtrlZInsideALine", Head("2") + "one\nab\x1a" "cd\n~\n",
                   {"7: warning: the last section (1) has no closing delimiter line",
                    "7: warning: the text before the Ctrl-Z has no line end: it is never shown",
                    "7: warning: a Ctrl-Z ends the data here: what follows it is never read"}},

        // Warnings: the preamble.
        BrokenCase{"PrintOkWithoutTitleLine", "Rev 1\n2\n; r\nPRINTOK\ncover\n~\nm\n~\ns\n~\n",
                   {"4: warning: PRINTOK without a title line: printed page headers show no title"}},
        BrokenCase{"TitleLineSeventhCharacterNotBlank", "Rev 1\n2\nTitle:Manual\n~\nm\n~\ns\n~\n",
                   {"3: warning: the title line's seventh character is not a blank: it is dropped all the "
                    "same, and the title begins with the eighth"}},
        BrokenCase{"PrintOkNotInCapitals", "Rev 1\n2\nprintok\nPrintOK please\nTITLE: T\n~\nm\n~\ns\n~\n",
                   {"3: warning: \"PRINTOK\" counts only in capitals: this line does not allow printing",
                    "4: warning: \"PRINTOK\" counts only in capitals: this line does not allow printing"}},
        BrokenCase{"PrintOkAfterTheTitleLine", "Rev 1\n2\nTITLE: T\nTITLE:x\nPRINTOK\n~\nm\n~\ns\n~\n",
                   {"5: warning: print permission line after the title line: it is printed as cover text"}},

        // Warnings: lines that wrap on the screen, counted by the console's tab stops.
        BrokenCase{"WideLines", "Rev 1\n2\nwide cover text is never shown " + Cols81 + "\n~\n" + Cols81 +
                                    "\n~\n; " + Cols81 + "\n" + std::string(10, '\t') + "x\n~\n",
                   {"5: warning: line is 81 columns wide: it wraps on the 80-column screen",
                    "8: warning: line is 81 columns wide: it wraps on the 80-column screen"}},
        BrokenCase{"WideDateLine", std::string(65, 'd') + "\n2\n~\nm\n~\ns\n~\n",
                   {"1: warning: the file date line takes 81 columns after \"Text file date: \": it wraps on "
                    "the 80-column screen"}},

        // Warnings: bytes the screen acts on in the lines it shows, once a line for each kind, at
        // the first one's column; a tab, a carriage return ending the line and remarks pass.
        BrokenCase{"BytesTheScreenActsOn",
                   "Rev\a1\n2\n~\nmenu\b\n~\n\tab\x1b[0m\r\r\n; \a\b\r\nx\ry\a\a\b\r\n~\n",
                   {"1:4: warning: a bell (Ctrl-G) in the text: the screen rings the bell and shows no character",
                    "4:5: warning: a backspace (Ctrl-H) in the text: the screen moves back one column, and the "
                    "next character covers the one before",
                    "8:4: warning: a bell (Ctrl-G) in the text: the screen rings the bell and shows no character "
                    "(2 in this line)",
                    "8:6: warning: a backspace (Ctrl-H) in the text: the screen moves back one column, and the "
                    "next character covers the one before",
                    "8:2: warning: a carriage return (Ctrl-M) in the text: the screen goes back to the start of "
                    "the row, and what follows covers the line"}},
        // The carriage return goes back to the row's start: the width is the wider part.
        BrokenCase{"CarriageReturnInsideAWideLine", Head("2") + Cols80 + "\r" + Cols80 + "\n~\n",
                   {"6:81: warning: a carriage return (Ctrl-M) in the text: the screen goes back to the start "
                    "of the row, and what follows covers the line"}},

        // A note, shown only on request.
        BrokenCase{"CountOverTen", Head("11") + "1\n~\n2\n~\n3\n~\n4\n~\n5\n~\n6\n~\n7\n~\n8\n~\n9\n~\n10\n~\n",
                   {"2: note: the count line promises 10 sections: the menu answer is typed as a line and ended "
                    "with Enter, not a single key"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// How a file was read, where it matters: a note on the encoding, warnings on what shows otherwise.
const std::string Utf8Note = "1: note: read as UTF-8: the bytes from 128 up in its first 65536 bytes all belong to "
                             "UTF-8 characters";
const std::string MarkNote = "1: note: read as UTF-8: the file begins with a byte-order mark";
const std::string Euro = "\xe2\x82\xac";
const std::string Acute = "\xc3\xa9";
const std::string NotInCp437 = ": note: U+20AC is not in code page 437: outputs in Unicode show it as written; the default "
                               "printer in code page 437, redirected console bytes and a terminal in a non-UTF-8 locale "
                               "show a small square";
// A character whose code page 437 byte the console acts on: the PC's outputs show the stand-in.
std::string ControlInCp437(const std::string& Code) {
    return ": note: U+" + Code + " is a control code in code page 437: outputs in Unicode show it as written; the "
           "default printer in code page 437, redirected console bytes and a terminal in a non-UTF-8 locale show a "
           "small square";
}
// Eleven remarks of 5,965 bytes: after Head, lines 6 to 16 take the file past its first block.
const std::string PlainBlock = [] {
    std::string Lines;
    for (int Line = 0; Line < 11; ++Line) Lines += "; " + std::string(5962, 'p') + "\n";
    return Lines;
}();

INSTANTIATE_TEST_SUITE_P(
    Encoding, BrokenFiles,
    testing::Values(
        BrokenCase{"Utf8WithAByteOrderMark", "\xef\xbb\xbf" + Head("2") + "Caf" + Acute + "\n~\n", {MarkNote}},
        // Columns count characters, as the screen does.
        BrokenCase{"CharactersNotInCodePage437", Head("2") + Acute + Acute + Euro + "\t" + Euro + "\n~\n",
                   {Utf8Note, "6:3" + NotInCp437, "6:5" + NotInCp437}},
        // A wide or a combining character would take other than one column: a small square everywhere.
        BrokenCase{"WideAndCombiningCharacters", Head("2") + "\xe4\xb8\xad e\xcc\x81\n~\n",
                   {Utf8Note, "6:1: warning: U+4E2D is not in code page 437: the viewer shows a small square in its place",
                    "6:4: warning: U+0301 is not in code page 437: the viewer shows a small square in its place"}},
        BrokenCase{"ControlGlyphs", Head("2") + "\xe2\x97\x99 \xe2\x99\xaa " + Acute + "\n~\n",
                   {Utf8Note, "6:1" + ControlInCp437("25D9"), "6:3" + ControlInCp437("266A")}},
        // Remarks and the words of delimiter lines are never shown.
        BrokenCase{"UnshownCharactersPassSilently", "; " + Euro + "\n" + Head("2") + Acute + "\n~ " + Euro + "\n",
                   {Utf8Note}},
        // Eighty characters of two bytes each fill the screen's row and no more.
        BrokenCase{"WidthCountsCharacters", Head("2") + [] {
            std::string Line;
            for (int Column = 0; Column < 80; ++Column) Line += "\xc3\xa9";
            return Line;
        }() + "\n~\n", {Utf8Note}},
        BrokenCase{"LaterByteOfNoCharacter", "\xef\xbb\xbf" + Head("2") + "ab\x82\n~\n",
                   {MarkNote, "6:3: warning: byte 0x82 belongs to no UTF-8 character: it shows as that code page 437 byte"}},
        BrokenCase{"Cp437WithItsReason", Head("2") + "\xc9\xcd\xbb\nCaf\x82\n~\n",
                   {"6:1: note: read as code page 437: this byte belongs to no UTF-8 character"}},
        BrokenCase{"Cp437AfterAPlainFirstBlock", Head("2") + PlainBlock + "Caf\x82\n~\n",
                   {"1: note: read as code page 437: its first 65536 bytes are plain ASCII"}},
        // An editor that writes UTF-8 without a byte-order mark, and no character beyond ASCII early on.
        BrokenCase{"Utf8AfterAPlainFirstBlock", Head("2") + PlainBlock + "; Caf\x82\nCaf" + Acute + "\n~\n",
                   {"1: note: read as code page 437: its first 65536 bytes are plain ASCII",
                    "18:4: warning: this line reads as UTF-8, but the file is read as code page 437 (its first "
                    "65536 bytes are plain ASCII): begin the file with a UTF-8 byte-order mark"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Files the viewer shows as their author meant: nothing to report.
TEST(HelpFileCheck, SoundFilesReportNothing) {
    const std::string Cases[] = {
        Head("2") + "one\n~\n",
        "; remarks first\r\n; and more\r\nRev 1\r\n; r\r\n3 sections\r\nPRINTOK\r\nTITLE: T\r\ncover\r\n~\r\n"
        "menu\r\n~\r\none\r\n~\r\n\r\ntwo\r\n~\r\n",
        Head("1"),                                             // a menu block and no sections
        Head("3") + "one\n~\n~\n; only remarks follow\n",      // an empty section
        Head("2") + "one\n~\n\x1a",                            // the mark as the file's last byte
        Head("2") + "one\n~\n; a remark without line end",
        Head("10") + "1\n~\n2\n~\n3\n~\n4\n~\n5\n~\n6\n~\n7\n~\n8\n~\n9\n~\n",
        "Rev 1\n2\nPRINTOK\nTITLE:\n~\n" + Cols80 + "\n~\n" + std::string(9, '\t') + "12345678\n~\n",
        std::string(64, 'd') + "\n2\n~\nm\n~\ns\n~\n",
    };
    for (const auto& Bytes : Cases) EXPECT_EQ(FindingsOf(Bytes), std::vector<std::string>{}) << Bytes;
}

// The end-of-file mark as the last byte of a full block: whether more follows is found by
// looking past the block.
TEST(HelpFileCheck, MarkAsTheLastByteOfABlock) {
    std::string Bytes = Head("2") + "one\n";
    Bytes.append(LineBlockSize - Bytes.size() - 3, '\n');
    Bytes += "~\n\x1a";
    ASSERT_EQ(Bytes.size(), LineBlockSize);
    const auto MarkLine = std::to_string(std::count(Bytes.begin(), Bytes.end(), '\n') + 1);
    EXPECT_EQ(FindingsOf(Bytes), std::vector<std::string>{});
    EXPECT_EQ(FindingsOf(Bytes + "~\n"),
              std::vector<std::string>{MarkLine + ": warning: a Ctrl-Z ends the data here: what follows it is never read"});
}

// A warning that can come once a line is listed a hundred times; the rest are counted in one more
// finding at the first of them, so a file of any size costs the report the same.
TEST(HelpFileCheck, RepeatedWarningsAreCountedPastTheirLimit) {
    std::string Bytes = Head("2");
    for (int Line = 0; Line < 250; ++Line) Bytes += Cols81 + "\n";
    const auto Found = FindingsOf(Bytes + "~\n");
    ASSERT_EQ(Found.size(), 101u);
    EXPECT_EQ(Found[99], "105: warning: line is 81 columns wide: it wraps on the 80-column screen");
    EXPECT_EQ(Found[100], "106: warning: and 150 more lines wider than 80 columns from here on, not listed one by one");
}

std::string Slurp(const std::filesystem::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), {}};
}

TEST(HelpFileCheck, DemoHelpFiles) {
    const auto Examples = std::filesystem::path(ORVEX_SOURCE_DIR) / "examples";
    // Its box is drawn in code page 437.
    EXPECT_EQ(FindingsOf(Slurp(Examples / "KOMBIX.HLP")),
              std::vector<std::string>{"98:5: note: read as code page 437: this byte belongs to no UTF-8 character"});
    EXPECT_EQ(FindingsOf(Slurp(Examples / "MAINHELP.HLP")), std::vector<std::string>{});
    // Eleven sections: only the note that answers are typed lines.
    EXPECT_EQ(FindingsOf(Slurp(Examples / "PLIVANT.HLP")),
              (std::vector<std::string>{
                  "3: note: the count line promises 11 sections: the menu answer is typed as a line and ended "
                  "with Enter, not a single key"}));
}

// The command over files in a directory; "@" in arguments and expected output stands for it. The
// findings go to standard error, the outline to standard output.
struct CommandCase {
    const char* Name;
    std::vector<std::string> Arguments;
    int Status;
    std::string Out;
    std::string Err;
};

class Command : public testing::TestWithParam<CommandCase> {};

std::string Placed(std::string Text, const std::string& Directory) {
    for (std::size_t At = Text.find('@'); At != std::string::npos; At = Text.find('@', At + Directory.size()))
        Text.replace(At, 1, Directory);
    return Text;
}

const std::string ElevenSections = [] {
    std::string Bytes = Head("12");
    for (int Section = 1; Section <= 11; ++Section) Bytes += std::to_string(Section) + "\n~\n";
    return Bytes;
}();

TEST_P(Command, ReportsAndEndsWithItsStatus) {
    const auto& Case = GetParam();
    FilesTestDirectory Dir;
    Dir.Write("GOOD.HLP", Head("2") + "one\n~\n");
    Dir.Write("WARN.HLP", Head("3") + "one\n~\n");
    Dir.Write("BAD.HLP", "Rev 1\n0\n");
    Dir.Write("MANY.HLP", ElevenSections);
    Dir.Write("-DASH.HLP", Head("2") + "one\n~\n");
    Dir.Write("UTF8.HLP", Head("2") + "Caf\xe2\x82\xac\n~\n");
    Dir.Write("coffeeguide.hlp", Head("2") + "one\n~\n");
    Dir.Write("ESC.HLP", "Rev 1\n\x1b[H\x1b[J\n~\nm\n~\n");
    std::vector<std::string> Arguments;
    for (const auto& Argument : Case.Arguments) Arguments.push_back(Placed(Argument, Dir.Name()));
    std::ostringstream Out;
    std::ostringstream Err;
    EXPECT_EQ(RunCheckCommand(Arguments, CheckSetting{"9.9", true}, Out, Err), Case.Status);
    EXPECT_EQ(Out.str(), Placed(Case.Out, Dir.Name()));
    EXPECT_EQ(Err.str(), Placed(Case.Err, Dir.Name()));
}

const std::string Promise2 =
    ":2: warning: the count line promises 2 sections (it holds one more than their number), but the file holds 1";
const std::string Refused = ":2: error: the count line \"0\" does not begin with a digit from 1 to 9\n";
const std::string ManyNote = "@/MANY.HLP:2: note: the count line promises 11 sections: the menu answer is typed as a "
                             "line and ended with Enter, not a single key\n";
const std::string Utf8Findings =
    "@/UTF8.HLP:1: note: read as UTF-8: the bytes from 128 up in its first 65536 bytes all belong to UTF-8 "
    "characters\n@/UTF8.HLP:6:4" + NotInCp437 + "\n";
const std::string TryHelp = "Try 'hlpcheck --help' for more information.\n";
const std::string CannotOpen = ": warning: the viewers cannot open this file by its name: they look a help file up as "
                               "NAME.HLP, with a NAME of at most 8 characters and no further full stop (case does not "
                               "matter)\n";

INSTANTIATE_TEST_SUITE_P(
    HelpFileCheck, Command,
    testing::Values(
        CommandCase{"SoundFile", {"@/GOOD.HLP"}, 0, "", ""},
        // A name the viewers cannot look up is a warning for the file as a whole.
        CommandCase{"NameTheViewersCannotOpen", {"@/coffeeguide.hlp"}, 0, "", "@/coffeeguide.hlp" + CannotOpen},
        CommandCase{"WarningsAloneLeaveStatusZero", {"@/WARN.HLP"}, 0, "", "@/WARN.HLP" + Promise2 + "\n"},
        CommandCase{"WerrorMakesWarningsErrors", {"-Werror", "@/WARN.HLP"}, 1, "",
                    "@/WARN.HLP" + Promise2.substr(0, 4) + "error" + Promise2.substr(11) + " [-Werror]\n"},
        CommandCase{"EveryFileIsChecked", {"@/BAD.HLP", "@/GOOD.HLP", "@/WARN.HLP"}, 1, "",
                    "@/BAD.HLP" + Refused + "@/WARN.HLP" + Promise2 + "\n"},
        CommandCase{"NotesOnlyWhenVerbose", {"@/MANY.HLP"}, 0, "", ""},
        CommandCase{"VerboseShowsNotes", {"--verbose", "@/MANY.HLP"}, 0, "", ManyNote},
        CommandCase{"NotesNeverBecomeErrors", {"-v", "-Werror", "@/MANY.HLP"}, 0, "", ManyNote},
        CommandCase{"ColumnAfterTheLine", {"-v", "@/UTF8.HLP"}, 0, "", Utf8Findings},
        CommandCase{"ShortOptionsTogether", {"-lv", "@/UTF8.HLP"}, 0, "@/UTF8.HLP:\n    1  Caf\u25a0\n", Utf8Findings},
        // The file's own bytes in a message show as the screen shows them, never as a control code.
        CommandCase{"FileBytesInAMessageAsGlyphs", {"@/ESC.HLP"}, 1, "",
                    "@/ESC.HLP:2: error: no count line: \"\u2190[H\u2190[J\" stands where it belongs (a file without "
                    "sections needs the count line 1)\n"},
        CommandCase{"MissingFile", {"@/NONE.HLP", "@/GOOD.HLP"}, 1, "",
                    "@/NONE.HLP: error: cannot be opened: No such file or directory\n"},
        CommandCase{"Directory", {"@", "@/GOOD.HLP"}, 1, "", "@: error: not a regular file: a directory\n"},
        CommandCase{"Device", {"/dev/null", "@/GOOD.HLP"}, 1, "", "/dev/null: error: not a regular file: a device\n"},
        CommandCase{"DoubleDashEndsTheOptions", {"--", "@/-DASH.HLP"}, 0, "", ""},
        CommandCase{"UnknownOption", {"--lsit", "@/GOOD.HLP"}, 2, "",
                    "hlpcheck: unknown option '--lsit'\n" + TryHelp},
        CommandCase{"UnknownLetterAmongShortOptions", {"-lx", "@/GOOD.HLP"}, 2, "",
                    "hlpcheck: unknown option '-x'\n" + TryHelp},
        CommandCase{"ControlBytesOfAnOptionAreEscaped", {"-\x1b[2J"}, 2, "",
                    "hlpcheck: unknown option '-\\x1B[2J'\n" + TryHelp},
        CommandCase{"NoFile", {"-l"}, 2, "", "hlpcheck: no help file named\n" + TryHelp},
        CommandCase{"Version", {"--version", "@/BAD.HLP"}, 0, "hlpcheck (ORVEX) 9.9\n", ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(HelpFileCheck, HelpNamesEveryOption) {
    std::ostringstream Out;
    std::ostringstream Err;
    EXPECT_EQ(RunCheckCommand({"--help"}, CheckSetting{"9.9", true}, Out, Err), 0);
    for (const char* Option : {"Usage: hlpcheck", "--list", "--verbose", "-Werror", "--help", "--version"})
        EXPECT_NE(Out.str().find(Option), std::string::npos) << Option;
    EXPECT_EQ(Err.str(), "");
}

// The outline: each section's number and its first line that is not blank, as the screen shows
// it: code page 437 glyphs, or their ASCII stand-ins, and never a control code.
TEST(HelpFileCheck, ListShowsTheOutline) {
    FilesTestDirectory Dir;
    Dir.Write("A.HLP", Head("14") + "; r\n\n  \t\nFIRST\n~\n~\n\x1b[31mRED\t\x82t\xc9\n~\n"s +
                           "1\n~\n2\n~\n3\n~\n4\n~\n5\n~\n6\n~\n7\n~\n8\n~\n9\n~\n10\n~\n");
    Dir.Write("B.HLP", "Rev 1\n2\n~\nm\n");
    const std::string A = Dir.Name() + "/A.HLP";
    const std::string B = Dir.Name() + "/B.HLP";
    const std::string Error = B + ":4: error: no second delimiter line: the file ends in the menu block\n";
    const std::string Outline = "    1  FIRST\n    2  \n    3  ";
    const std::string Tail =
        "\n    4  1\n    5  2\n    6  3\n    7  4\n    8  5\n    9  6\n   10  7\n   11  8\n   12  9\n   13  10\n";
    for (const bool Utf8 : {true, false}) {
        std::ostringstream Out;
        std::ostringstream Err;
        EXPECT_EQ(RunCheckCommand({"--list", A, B}, CheckSetting{"9.9", Utf8}, Out, Err), 1);
        const std::string Third = Utf8 ? "\u2190[31mRED \u00e9t\u2554" : "<[31mRED et+";
        EXPECT_EQ(Out.str(), A + ":\n" + Outline + Third + Tail + B + ":\n");
        EXPECT_EQ(Err.str(), Error);
    }
}

}  // namespace
}  // namespace orvex

// The line rules of the help file: the count line's value and its refusals, the title line and
// the print permission line; the walk through a file's parts that the viewer and the checker follow.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "helpfile/HelpFileFormat.h"
#include "helpfile/HelpFileWalk.h"

namespace orvex {
namespace {

struct CountCase {
    std::string Line;
    CountLineFault Fault;
    std::int16_t Value;  // when accepted
};

TEST(CountLine, ValueIsTheDecimalNumberAtItsStartWithTheFractionDropped) {
    const CountCase Cases[] = {
        {"3", CountLineFault::None, 3},
        {"12 blocks", CountLineFault::None, 12},
        {"3.9", CountLineFault::None, 3},
        {"2E1", CountLineFault::None, 20},
        {"2e1", CountLineFault::None, 20},
        {"1E 2", CountLineFault::None, 100},   // blanks may stand between E and the power
        {"5E+1", CountLineFault::None, 50},
        {"25E-1", CountLineFault::None, 2},
        {"1.59E1", CountLineFault::None, 15},  // the power first, then the fraction goes
        {"10", CountLineFault::None, 10},
        {"1", CountLineFault::None, 1},        // a menu block and no sections
        {"32767", CountLineFault::None, 32767},
        {"327670E-1", CountLineFault::None, 32767},
        {"3276.79E1", CountLineFault::None, 32767},
        {"7E", CountLineFault::None, 7},       // an E without a power is not part of the number
        {"4,5", CountLineFault::None, 4},
    };
    for (const auto& Case : Cases) {
        const CountLine Count = ReadCountLine(Case.Line);
        EXPECT_EQ(Count.Fault, Case.Fault) << '"' << Case.Line << '"';
        EXPECT_EQ(Count.Value, Case.Value) << '"' << Case.Line << '"';
    }
}

TEST(CountLine, RefusesLinesThatDoNotStartWithADigitOneToNine) {
    const CountCase Cases[] = {
        {"", CountLineFault::Empty, 0},
        {"0", CountLineFault::NotADigit, 0},
        {"05", CountLineFault::NotADigit, 0},
        {"-3", CountLineFault::NotADigit, 0},
        {"+3", CountLineFault::NotADigit, 0},
        {" 3", CountLineFault::NotADigit, 0},
        {"~", CountLineFault::NotADigit, 0},
        {";3", CountLineFault::NotADigit, 0},
        {".5", CountLineFault::NotADigit, 0},
        {"three", CountLineFault::NotADigit, 0},
    };
    for (const auto& Case : Cases) EXPECT_EQ(ReadCountLine(Case.Line).Fault, Case.Fault) << '"' << Case.Line << '"';
}

// A count that truncates below 1 or beyond the 16-bit section count is refused, never wrapped
// into a small or negative number of sections.
TEST(CountLine, RefusesValuesOutsideOneTo32767) {
    for (const std::string Line : {"1E-1", "9E-5", "32768", "3276.8E1", "40000", "65537", "65536", "98304",
                                   "9E9", "1E99", "99999999999999999999999", "1234567890123456789"})
        EXPECT_EQ(ReadCountLine(Line).Fault, CountLineFault::OutOfRange) << '"' << Line << '"';
}

struct TitleCase {
    std::string Line;
    bool IsTitle;
    std::string Title;  // when it is a title line
};

TEST(TitleLine, AnyCaseKeywordAndTheSeventhCharacterIsAlwaysDropped) {
    const TitleCase Cases[] = {
        {"TITLE: Manual", true, "Manual"},
        {"Title:Manual", true, "anual"},
        {"title:-Guide for all", true, "Guide for all"},
        {"TiTlE:  two blanks", true, " two blanks"},
        {"TITLE:x", true, ""},
        {"TITLE:", true, ""},
        {"TITLE: ", true, ""},
        {"TITLE", false, ""},
        {"TITLE Manual", false, ""},
        {" TITLE: Manual", false, ""},
        {"TITLES: Manual", false, ""},
        {"", false, ""},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(IsTitleLine(Case.Line), Case.IsTitle) << '"' << Case.Line << '"';
        if (Case.IsTitle) {
            EXPECT_EQ(TitleOf(Case.Line), Case.Title) << '"' << Case.Line << '"';
        }
    }
}

TEST(PrintPermission, OnlyCapitalPrintokAtTheStartOfTheLine) {
    const std::pair<std::string, bool> Cases[] = {
        {"PRINTOK", true},
        {"PRINTOK please", true},
        {"PRINTOKAY", true},
        {"printok", false},
        {"Printok", false},
        {"PRINTok", false},
        {" PRINTOK", false},
        {"PRINTO", false},
        {"PRINT OK", false},
        {"; PRINTOK", false},
        {"", false},
    };
    for (const auto& [Line, Allows] : Cases) EXPECT_EQ(IsPrintPermission(Line), Allows) << '"' << Line << '"';
}

struct WalkStep {
    std::string Line;
    LinePart Part;
    std::int64_t Block;  // after the line
};

void ExpectWalk(HelpFileWalk& Walk, const std::vector<WalkStep>& Steps) {
    for (const WalkStep& Step : Steps) {
        EXPECT_EQ(WalkLine(Walk, Step.Line), Step.Part) << '"' << Step.Line << '"';
        EXPECT_EQ(Walk.Block, Step.Block) << '"' << Step.Line << '"';
    }
}

// The header's two lines first, remarks anywhere; the title line is the preamble's first, and
// what follows it is cover text; the rest of a delimiter line counts for nothing.
TEST(HelpFileWalk, PlacesEachLineInItsBlockAndPart) {
    HelpFileWalk Walk;
    ExpectWalk(Walk, {{"; remark", LinePart::Comment, -1},
                      {"TITLE: the date", LinePart::DateLine, -1},
                      {";", LinePart::Comment, -1},
                      {"3 sections", LinePart::CountLine, -1},
                      {"PRINTOK", LinePart::Preamble, -1},
                      {"never shown", LinePart::Preamble, -1},
                      {"Title:T", LinePart::TitleLine, -1},
                      {"TITLE: second", LinePart::CoverText, -1},
                      {"", LinePart::CoverText, -1},
                      {"~ words", LinePart::Delimiter, 0},
                      {" 1 One", LinePart::MenuText, 0},
                      {" ; shown", LinePart::MenuText, 0},
                      {"~", LinePart::Delimiter, 1},
                      {"", LinePart::SectionText, 1},
                      {"TITLE: text", LinePart::SectionText, 1},
                      {"~", LinePart::Delimiter, 2},
                      {"~", LinePart::Delimiter, 3},
                      {"after the last", LinePart::SectionText, 3}});
    EXPECT_EQ(Walk.Count.Value, 3);
    EXPECT_FALSE(Walk.Fault);
    EXPECT_EQ(Walk.DateLine, "TITLE: the date");
}

// A delimiter line where a header line belongs refuses the header; the walk goes on by the
// delimiter lines, as the viewer's later menu passes read a file edited that way.
TEST(HelpFileWalk, DelimiterInPlaceOfAHeaderLine) {
    HelpFileWalk DateMissing;
    ExpectWalk(DateMissing, {{"~ Rev 1", LinePart::Delimiter, 0}, {"2", LinePart::MenuText, 0}});
    ASSERT_TRUE(DateMissing.Fault);
    EXPECT_EQ(DateMissing.Fault->Error, FormatError::DateLineIsDelimiter);
    EXPECT_EQ(DateMissing.HeaderLines, 1);

    HelpFileWalk CountMissing;
    ExpectWalk(CountMissing, {{"Rev 1", LinePart::DateLine, -1}, {"~", LinePart::Delimiter, 0},
                              {"menu", LinePart::MenuText, 0}, {"~", LinePart::Delimiter, 1}});
    ASSERT_TRUE(CountMissing.Fault);
    EXPECT_EQ(CountMissing.Fault->Message, "no count line: the first delimiter line stands where it belongs");
}

// The refused count lines: a line without a digit is no count line at all, and when the date
// line reads as a count line, it is the date line that is missing.
TEST(HelpFileWalk, CountLineRefusals) {
    const std::tuple<std::string, std::string, FormatError> Cases[] = {
        {"Rev 1", "", FormatError::CountLineEmpty},
        {"Rev 1", "0", FormatError::CountLineNotADigit},
        {"Rev 1", "Rev 2", FormatError::CountLineNotADigit},
        {"Rev 1", "PRINTOK", FormatError::CountLineMissing},
        {"Rev 1", "~", FormatError::CountLineMissing},
        {"3", "PRINTOK", FormatError::DateLineMissing},
        {"3", "~", FormatError::DateLineMissing},
        {"0", "PRINTOK", FormatError::CountLineMissing},
        {"Rev 1", "40000", FormatError::CountOutOfRange},
    };
    for (const auto& [Date, Count, Error] : Cases) {
        HelpFileWalk Walk;
        WalkLine(Walk, Date);
        WalkLine(Walk, Count);
        ASSERT_TRUE(Walk.Fault) << Date << " / " << Count;
        EXPECT_EQ(Walk.Fault->Error, Error) << Date << " / " << Count;
        EXPECT_TRUE(HeaderSettled(Walk));
    }
}

// What a file that ends after the lines walked lacks, and the section sought.
TEST(HelpFileWalk, EndOfDataTellsWhatTheFileLacks) {
    const std::tuple<std::vector<std::string>, std::int64_t, std::optional<FormatError>> Cases[] = {
        {{}, 0, FormatError::NoDateLine},
        {{"; remark"}, 0, FormatError::NoDateLine},
        {{"Rev 1", "; remark"}, 0, FormatError::NoCountLine},
        {{"Rev 1", "2", "PRINTOK"}, 0, FormatError::NoFirstDelimiter},
        {{"Rev 1", "2", "~", "menu"}, 0, FormatError::NoSecondDelimiter},
        {{"~ Rev 1", "2"}, 0, FormatError::NoSecondDelimiter},
        {{"Rev 1", "2", "~", "~", "one"}, 0, std::nullopt},
        {{"Rev 1", "3", "~", "~", "one"}, 2, FormatError::SectionMissing},
    };
    for (const auto& [Lines, Sought, Error] : Cases) {
        HelpFileWalk Walk;
        for (const std::string& Line : Lines) WalkLine(Walk, Line);
        EXPECT_EQ(EndOfDataError(Walk, Sought), Error) << Lines.size() << " lines";
    }
}

}  // namespace
}  // namespace orvex

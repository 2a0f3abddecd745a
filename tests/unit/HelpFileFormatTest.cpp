// The line rules of the help file: the count line's value and its refusals, the title line and
// the print permission line.
#include <gtest/gtest.h>

#include <string>

#include "helpfile/HelpFileFormat.h"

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

}  // namespace
}  // namespace orvex

// The text and number operations: cutting, pattern search, numeric value, the
// 16-bit integer part, and the run-time error report of each refused call.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "platform/headless/HeadlessHost.h"
#include "textio/Termination.h"
#include "textio/Text.h"

namespace orvex {
namespace {

using namespace std::string_literals;

// Each case defers its call in Make, so every call runs inside the loop and the case's Name labels
// any mismatch.
struct MadeCase {
    const char* Name;
    std::function<Text()> Make;
    std::string Expected;
};

TEST(TextOperations, CuttingUpperCasingAndSingleBytes) {
    // Every call below succeeds, so the location passed in never appears in a report.
    const CodeLocation At = CodeLocation::Unplaced;
    // LeftPart clamps a count past the length (5 on "abc" gives "abc"); UpperCase changes only a
    // to z, leaving the neighbours @ [ ` { and bytes above 127; CharText keeps the low eight bits
    // (0x141 gives 0x41, "A"; -1 gives 0xFF), and CharText(0) is one NUL byte, which needs the "s"
    // literal because a plain "\0" would compare as empty.
    const MadeCase Cases[] = {
        {"LeftPartWithin", [&] { return LeftPart("abcdef", 2, At); }, "ab"},
        {"LeftPartZero", [&] { return LeftPart("abc", 0, At); }, ""},
        {"LeftPartBeyondLength", [&] { return LeftPart("abc", 5, At); }, "abc"},
        {"UpperCaseOnlyAToZ", [] { return UpperCase("az AZ{`@\xe1\xfe"); }, "AZ AZ{`@\xe1\xfe"},
        {"CharTextLowEightBits", [] { return CharText(0x141); }, "A"},
        {"CharTextNegative", [] { return CharText(-1); }, "\xff"},
        {"CharTextZero", [] { return CharText(0); }, "\0"s},
    };
    for (const auto& Case : Cases) EXPECT_EQ(Case.Make(), Case.Expected) << Case.Name;
}

// Start and a found place are 1-based positions in Subject; an Expected of 0 means no match.
struct PatternCase {
    const char* Name;
    std::string Pattern, Subject;
    int Start;
    int Expected;
};

// Makes gtest name a failing parameter by its Name instead of dumping its bytes.
void PrintTo(const PatternCase& Case, std::ostream* Out) { *Out << Case.Name; }

class MatchPatternTable : public testing::TestWithParam<PatternCase> {};

// From the table: ? is any byte, NUL included; # is a digit; ! is a letter, ASCII or some bytes
// above 127 (0xE1, 0xDA yes; 0x80, 0xDB, 0xC0 no); a backslash makes the next pattern byte
// literal, and a trailing one stands for itself. For example, "#!" on "a1-2b" fails at "1-" and
// matches "2b" at 4.
TEST_P(MatchPatternTable, FindsTheFirstMatchAtOrAfterStart) {
    const auto& Case = GetParam();
    EXPECT_EQ(MatchPattern(Case.Pattern, Case.Subject, Case.Start, CodeLocation::Unplaced), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Places, MatchPatternTable,
    testing::Values(
        PatternCase{"PlainByte", "Q", "xQyQ", 1, 2},
        PatternCase{"PlainByteFromStart", "Q", "xQyQ", 3, 4},
        PatternCase{"PlainByteMissing", "Q", "xqy", 1, 0},
        PatternCase{"AnyByteAtStart", "?", "abc", 1, 1},
        PatternCase{"AnyByteAtLastPosition", "?", "abc", 3, 3},
        PatternCase{"AnyByteMatchesNul", "?", "\0"s, 1, 1},
        PatternCase{"StartBeyondTheEnd", "?", "abc", 4, 0},
        PatternCase{"EmptyText", "?", "", 1, 0},
        PatternCase{"EmptyPattern", "", "abc", 1, 0},
        PatternCase{"PatternLongerThanText", "abc", "ab", 1, 0},
        PatternCase{"MatchEndingOnTheLastByte", "bc", "abc", 1, 2},
        PatternCase{"Digit", "#", "ab3c", 1, 3},
        PatternCase{"NoDigit", "#", "ab/:c", 4, 0},
        PatternCase{"DigitThenLetter", "#!", "a1-2b", 1, 4},
        PatternCase{"LetterLowerCase", "!", "12a", 1, 3},
        PatternCase{"LetterAbove127", "!", "1\xe1", 1, 2},
        PatternCase{"LetterAbove127Upper", "!", "[\xda", 1, 2},
        PatternCase{"NotLettersNearTheRange", "!", "@[`{\x80\xdb\xc0", 1, 0},
        PatternCase{"EscapedQuestionMark", "\\?", "what?", 1, 5},
        PatternCase{"EscapedQuestionMarkIsNoWildcard", "\\?", "what", 1, 0},
        PatternCase{"EscapedOneByteTextOneByteWide", "\\?", "?", 1, 1},
        PatternCase{"EscapedBackslash", "\\\\", "a\\b", 1, 2},
        PatternCase{"EscapedDigitSign", "\\##", "1#2", 1, 2},
        PatternCase{"EscapedPlaceThenMore", "\\?x", "??x", 1, 2},
        PatternCase{"TrailingBackslashIsItself", "a\\", "ba\\", 1, 2}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The value as a double, to compare with the numbers the texts spell. Powers of ten up to 10^22
// are exact doubles, so dividing by one rounds only once.
double AsDouble(const DecimalValue& Value) {
    // Exponents below -22 fall through to the multiply branch, as 1E-99 does.
    double Magnitude = static_cast<double>(Value.Mantissa);
    if (Value.Exponent < 0 && Value.Exponent >= -22)
        Magnitude /= std::pow(10.0, -Value.Exponent);
    else if (Value.Exponent != 0)
        Magnitude *= std::pow(10.0, Value.Exponent);
    return Value.Negative ? -Magnitude : Magnitude;
}

struct NumberCase {
    std::string Text;
    double Expected;
};

// From the cases: leading spaces are skipped but a tab is not; a sign must touch a digit ("- 3"
// gives 0); only the first point counts; spaces may follow E; an exponent without digits leaves
// the mantissa ("2E-x" gives 2); and the exponent keeps two digits, so "2E123" reads as 2E12.
TEST(NumericValue, ReadsTheLeadingNumber) {
    const NumberCase Cases[] = {
        {"", 0},           {"   ", 0},        {"abc", 0},       {"  -12", -12},   {"+7", 7},
        {"- 3", 0},        {"-", 0},          {".", 0},         {"\t5", 0},       {"1.5", 1.5},
        {"3.9", 3.9},      {".5", 0.5},       {"5.", 5},        {"1.2.3", 1.2},   {"12 blocks", 12},
        {"7x", 7},         {"0012", 12},      {"0.00012", 1.2e-4},
        {"2E1", 20},       {"2e1", 20},       {"2E 1", 20},     {"2E  -1", 0.2},  {"2E+02", 200},
        {"2E123", 2e12},   {"2E", 2},         {"2Ex", 2},       {"2E-x", 2},      {"2 E1", 2},
        {"-0.25E1", -2.5}, {"1E-99", 1e-99},  {"E5", 0},
    };
    // EXPECT_DOUBLE_EQ allows a few units of rounding, as 3.9 needs; the quotes show leading
    // spaces in a failure.
    for (const auto& Case : Cases) EXPECT_DOUBLE_EQ(AsDouble(NumericValue(Case.Text)), Case.Expected) << '"' << Case.Text << '"';
}

// Digits past the fourteenth are dropped, not rounded, and counted in the exponent: 18 digits give
// exponent 4, and the ".99" of the last case leaves exponent 0.
TEST(NumericValue, KeepsFourteenSignificantDigitsAndTheSize) {
    struct DigitsCase {
        std::string Text;
        int Exponent;
    };
    const DigitsCase Cases[] = {
        {"123456789012345678", 4},
        {"1234567890123456.789", 2},
        {"0.000123456789012345678", -17},
        {"-12345678901234.99", 0},
    };
    for (const auto& Case : Cases) {
        const DecimalValue Value = NumericValue(Case.Text);
        EXPECT_EQ(Value.Mantissa, 12345678901234u) << Case.Text;
        EXPECT_EQ(Value.Exponent, Case.Exponent) << Case.Text;
        EXPECT_EQ(Value.Negative, Case.Text.front() == '-') << Case.Text;
    }
}

// The value is cut toward zero, then wrapped modulo 65536 into a signed 16-bit range: 40000 -
// 65536 = -25536 and 65537.9 gives 1. 1E20 is 2^20 times 5^20, a multiple of 65536, so it gives 0.
TEST(TruncateToInteger, DropsTheFractionAndWrapsTo16Bits) {
    struct TruncateCase {
        std::string Text;
        int Expected;
    };
    const TruncateCase Cases[] = {
        {"2.9", 2},         {"-2.9", -2},        {"2.5", 2},         {"12", 12},
        {"0.5", 0},         {"-0.5", 0},         {"32767", 32767},   {"-32768", -32768},
        {"40000", -25536},  {"-40000", 25536},   {"65536", 0},       {"65537.9", 1},
        {"3E4", 30000},     {"4E4", -25536},     {"1E20", 0},        {"7E99", 0},
        {"1E-99", 0},       {"123456789012345678", -8928},           {"12345678901234E-13", 1},
    };
    for (const auto& Case : Cases) EXPECT_EQ(TruncateToInteger(NumericValue(Case.Text)), Case.Expected) << Case.Text;
}

// The fields are Negative, Mantissa, Exponent. With 14 nines, exponent -14 leaves
// 0.99999999999999, cut to 0, while -13 leaves 9.9999999999999, cut to -9.
TEST(TruncateToInteger, ExtremePowersEndAtOnce) {
    EXPECT_EQ(TruncateToInteger(DecimalValue{false, 99999999999999, INT_MAX}), 0);
    EXPECT_EQ(TruncateToInteger(DecimalValue{true, 99999999999999, INT_MIN}), 0);
    EXPECT_EQ(TruncateToInteger(DecimalValue{true, 99999999999999, -14}), 0);
    EXPECT_EQ(TruncateToInteger(DecimalValue{true, 99999999999999, -13}), -9);
}

// Call must stop the run rather than return; Report is the exact console text.
struct ErrorCase {
    const char* Name;
    std::function<void()> Call;
    std::string Report;
};

void PrintTo(const ErrorCase& Case, std::ostream* Out) { *Out << Case.Name; }

class RefusedCall : public testing::TestWithParam<ErrorCase> {};

TEST_P(RefusedCall, StopsWithItsReport) {
    const auto& Case = GetParam();
    bool Returned = false;
    // StartServices runs inside the headless run, so the report reaches that run's console.
    const platform::HeadlessResult Run = platform::RunHeadless([&] {
        StartServices();
        Case.Call();
        Returned = true;
    });
    EXPECT_EQ(Run.ExitStatus, platform::ExitRunTimeError);
    // Stays false when the refused call ends the run before returning.
    EXPECT_FALSE(Returned);
    EXPECT_EQ(Run.Console, Case.Report);
}

// Two call sites of our own, so the report's hexadecimal digits are checked as well.
constexpr auto Cut = static_cast<CodeLocation>(0x0B36);
// 0x0142 is reported as 0142H, checking the padding to four hexadecimal digits.
constexpr auto Line = static_cast<CodeLocation>(0x0142);

// Start 0 is refused with MP even on empty text, where start 1 just returns 0, so the start is
// checked before the text's length.
INSTANTIATE_TEST_SUITE_P(
    Codes, RefusedCall,
    testing::Values(
        ErrorCase{"LeftPartNegativeCount", [] { LeftPart("abc", -1, Cut); }, "\r\nERROR SS AT IP 0B36H"},
        ErrorCase{"LeftPartOverTheTextLimit", [] { LeftPart(std::string(40000, 'a'), 32761, Cut); },
                  "\r\nERROR OM AT IP 0B36H"},
        ErrorCase{"MatchPatternStartZero", [] { MatchPattern("?", "abc", 0, Cut); }, "\r\nERROR MP AT IP 0B36H"},
        ErrorCase{"MatchPatternStartZeroOnEmptyText", [] { MatchPattern("?", "", 0, Line); },
                  "\r\nERROR MP AT IP 0142H"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace orvex

// The line rules of the help file format.
#include "helpfile/HelpFileFormat.h"

#include <algorithm>

namespace orvex {

bool IsPrintPermission(std::string_view Line) { return Line.starts_with(PrintPermissionKeyword); }

bool IsTitleLine(std::string_view Line) {
    return Line.size() >= TitleKeyword.size() && UpperCase(Line.substr(0, TitleKeyword.size())) == TitleKeyword;
}

// The keyword and the one character after it are dropped.
Text TitleOf(std::string_view TitleLine) {
    return Text(TitleLine.size() > TitleKeyword.size() + 1 ? TitleLine.substr(TitleKeyword.size() + 1) : "");
}

namespace {

// Beyond this the integer part of a count is only known to be too large.
constexpr std::uint64_t LargestTold = 999'999'999;

// The integer part of a positive value (the fraction dropped), or LargestTold + 1 when it is larger.
std::uint64_t IntegerPart(const DecimalValue& Value) {
    std::uint64_t Integer = Value.Mantissa;
    if (Value.Exponent < 0) {
        for (int Power = 0; Power < -Value.Exponent && Integer > 0; ++Power) Integer /= 10;
        return std::min(Integer, LargestTold + 1);
    }
    Integer = std::min(Integer, LargestTold + 1);
    for (int Power = 0; Power < Value.Exponent && Integer <= LargestTold; ++Power) Integer *= 10;
    return std::min(Integer, LargestTold + 1);
}

}  // namespace

CountLine ReadCountLine(std::string_view Line) {
    if (Line.empty()) return {CountLineFault::Empty};
    if (Line.front() < '1' || Line.front() > '9') return {CountLineFault::NotADigit};
    const DecimalValue Value = NumericValue(Line);
    // A count that does not fit the 16-bit section count is refused rather than wrapped.
    if (const std::uint64_t Integer = IntegerPart(Value); Integer < 1 || Integer > MostCount)
        return {CountLineFault::OutOfRange};
    return {CountLineFault::None, TruncateToInteger(Value)};
}

std::string CountWholeValue(std::string_view Line) {
    const std::uint64_t Integer = IntegerPart(NumericValue(Line));
    return Integer > LargestTold ? "more than " + std::to_string(MostCount) : std::to_string(Integer);
}

}  // namespace orvex

// The line rules of the help file format.
#include "helpfile/HelpFileFormat.h"

namespace orvex {

bool IsPrintPermission(std::string_view Line) { return Line.starts_with("PRINTOK"); }

bool IsTitleLine(std::string_view Line) { return Line.size() >= 6 && UpperCase(Line.substr(0, 6)) == "TITLE:"; }

Text TitleOf(std::string_view TitleLine) { return Text(TitleLine.size() > 7 ? TitleLine.substr(7) : ""); }

namespace {

// Whether the integer part of a positive value lies within 1 to 32767. A count that does not
// fit the 16-bit section count is refused rather than wrapped.
bool CountFits(const DecimalValue& Value) {
    std::uint64_t Integer = Value.Mantissa;
    if (Value.Exponent >= 0) {
        for (int Power = 0; Power < Value.Exponent; ++Power)
            if ((Integer *= 10) > 32767) return false;
    } else {
        for (int Power = 0; Power < -Value.Exponent && Integer > 0; ++Power) Integer /= 10;
    }
    return Integer >= 1 && Integer <= 32767;
}

}  // namespace

CountLine ReadCountLine(std::string_view Line) {
    if (Line.empty()) return {CountLineFault::Empty};
    if (Line.front() < '1' || Line.front() > '9') return {CountLineFault::NotADigit};
    const DecimalValue Value = NumericValue(Line);
    if (!CountFits(Value)) return {CountLineFault::OutOfRange};
    return {CountLineFault::None, TruncateToInteger(Value)};
}

}  // namespace orvex

// The program's texts (byte strings of up to 32,760 bytes) and its text and number operations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "textio/CodeLocation.h"

namespace orvex {

using Text = std::string;

constexpr std::size_t TextLimit = 32760;

// Cutting within the limit (a refused cut is a run-time error report), upper-casing a to z only,
// one byte as a text; whatever else a text needs is std::string's own.
Text LeftPart(std::string_view S, int Count, CodeLocation Location);
Text UpperCase(std::string_view S);
Text CharText(int Number);
// 1-based position of the first match at or after Start, or 0. "?" any byte, "#" a digit,
// "!" a letter (code with bits 5 and 7 cleared in A-Z), backslash: the next byte only itself.
int MatchPattern(std::string_view Pattern, std::string_view S, int Start, CodeLocation Location);

// A decimal value: (Negative ? -1 : 1) * Mantissa * 10^Exponent, with at most 14 significant
// digits in the mantissa.
struct DecimalValue {
    bool Negative = false;
    std::uint64_t Mantissa = 0;
    int Exponent = 0;
};

// The number that the start of the text spells: blanks, a sign, digits with at most one
// point, an exponent; reading stops at the first byte that does not fit.
DecimalValue NumericValue(std::string_view S);
// The integer part, fraction dropped toward zero, taken modulo 65,536 as a signed value.
std::int16_t TruncateToInteger(const DecimalValue& Value);

}  // namespace orvex

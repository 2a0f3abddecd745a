// The text and number operations: cutting, upper-casing, pattern search,
// and the decimal value of a text with its 16-bit integer part.
#include "textio/Text.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "textio/Termination.h"

namespace orvex {

namespace {

// Every text an operation makes must fit the store's limit.
Text MadeText(std::string_view Bytes, CodeLocation Location) {
    if (Bytes.size() > TextLimit) FatalError(ErrorCode::OM, Location);
    return Text(Bytes);
}

bool IsDigit(std::uint8_t Byte) { return Byte >= '0' && Byte <= '9'; }

// A letter in either case, also among the bytes above 127: the code with bits 5 and 7 cleared.
bool IsPatternLetter(std::uint8_t Byte) {
    const std::uint8_t Folded = Byte & 0x5F;
    return Folded >= 'A' && Folded <= 'Z';
}

// One place of a pattern: a byte and whether it stands for itself only (after a backslash).
struct PatternPlace {
    std::uint8_t Byte;
    bool Literal;
};

bool PlaceMatches(PatternPlace Place, std::uint8_t Byte) {
    if (!Place.Literal) {
        if (Place.Byte == '?') return true;
        if (Place.Byte == '#') return IsDigit(Byte);
        if (Place.Byte == '!') return IsPatternLetter(Byte);
    }
    return Place.Byte == Byte;
}

}  // namespace

Text LeftPart(std::string_view S, int Count, CodeLocation Location) {
    if (Count < 0) FatalError(ErrorCode::SS, Location);
    return MadeText(S.substr(0, static_cast<std::size_t>(Count)), Location);
}

// Keeps the length, so the result fits wherever the text did.
Text UpperCase(std::string_view S) {
    Text Upper(S);
    for (char& Byte : Upper)
        if (Byte >= 'a' && Byte <= 'z') Byte = static_cast<char>(Byte - 'a' + 'A');
    return Upper;
}

Text CharText(int Number) { return Text(1, static_cast<char>(Number & 0xFF)); }

int MatchPattern(std::string_view Pattern, std::string_view S, int Start, CodeLocation Location) {
    if (Start < 1) FatalError(ErrorCode::MP, Location);
    if (S.empty() || Pattern.empty() || static_cast<std::size_t>(Start) > S.size()) return 0;

    // A backslash and the byte after it take one place; a backslash at the very end stands
    // for itself.
    std::vector<PatternPlace> Places;
    for (std::size_t Index = 0; Index < Pattern.size(); ++Index) {
        const bool Escaped = Pattern[Index] == '\\' && Index + 1 < Pattern.size();
        if (Escaped) ++Index;
        Places.push_back(PatternPlace{static_cast<std::uint8_t>(Pattern[Index]), Escaped});
    }
    if (Places.size() > S.size()) return 0;

    const std::size_t LastFrom = S.size() - Places.size();
    for (std::size_t From = static_cast<std::size_t>(Start) - 1; From <= LastFrom; ++From) {
        std::size_t Matched = 0;
        while (Matched < Places.size() &&
               PlaceMatches(Places[Matched], static_cast<std::uint8_t>(S[From + Matched])))
            ++Matched;
        if (Matched == Places.size()) return static_cast<int>(From + 1);
    }
    return 0;
}

DecimalValue NumericValue(std::string_view S) {
    constexpr int SignificantDigits = 14;
    std::size_t At = 0;
    const auto ByteAt = [&](std::size_t Index) -> int {
        return Index < S.size() ? static_cast<std::uint8_t>(S[Index]) : -1;
    };

    while (ByteAt(At) == ' ') ++At;
    bool Negative = false;
    if (ByteAt(At) == '+' || ByteAt(At) == '-') Negative = ByteAt(At++) == '-';

    std::uint64_t Mantissa = 0;
    std::int64_t Exponent = 0;
    int Counted = 0;  // significant digits in the mantissa; leading zeros are not significant
    bool PointSeen = false;
    for (;; ++At) {
        const int Byte = ByteAt(At);
        if (Byte == '.' && !PointSeen) {
            PointSeen = true;
            continue;
        }
        if (Byte < '0' || Byte > '9') break;
        if (Counted < SignificantDigits) {
            Mantissa = Mantissa * 10 + static_cast<std::uint64_t>(Byte - '0');
            if (Mantissa != 0) ++Counted;
            if (PointSeen) --Exponent;
        } else if (!PointSeen) {
            ++Exponent;  // a dropped digit before the point still makes the number bigger
        }
    }
    // No digit, or only zeros: the plain zero, whatever sign or power follows.
    if (Mantissa == 0) return DecimalValue{};

    // The power of ten: "E" or "e", blanks, a sign, one or two digits; without a digit the
    // exponent part does not fit and the number ends before the "E".
    if (ByteAt(At) == 'E' || ByteAt(At) == 'e') {
        std::size_t Next = At + 1;
        while (ByteAt(Next) == ' ') ++Next;
        bool NegativePower = false;
        if (ByteAt(Next) == '+' || ByteAt(Next) == '-') NegativePower = ByteAt(Next++) == '-';
        int Power = 0;
        int PowerDigits = 0;
        while (PowerDigits < 2 && ByteAt(Next) >= '0' && ByteAt(Next) <= '9') {
            Power = Power * 10 + (ByteAt(Next++) - '0');
            ++PowerDigits;
        }
        if (PowerDigits > 0) Exponent += NegativePower ? -Power : Power;
    }

    constexpr std::int64_t Widest = std::numeric_limits<int>::max();
    if (Exponent > Widest) Exponent = Widest;
    if (Exponent < -Widest) Exponent = -Widest;
    return DecimalValue{Negative, Mantissa, static_cast<int>(Exponent)};
}

std::int16_t TruncateToInteger(const DecimalValue& Value) {
    // The mantissa has at most 14 digits, so 10^15 and more leave no integer part; and 10^16
    // holds 2^16, so from there on every integer part is 0 modulo 65,536.
    std::uint32_t Low = 0;  // the integer part modulo 65,536
    if (Value.Exponent < 0) {
        if (Value.Exponent >= -14) {
            std::uint64_t Divisor = 1;
            for (int Step = 0; Step < -Value.Exponent; ++Step) Divisor *= 10;
            Low = static_cast<std::uint32_t>((Value.Mantissa / Divisor) & 0xFFFF);
        }
    } else if (Value.Exponent < 16) {
        std::uint64_t Part = Value.Mantissa & 0xFFFF;
        for (int Step = 0; Step < Value.Exponent; ++Step) Part = (Part * 10) & 0xFFFF;
        Low = static_cast<std::uint32_t>(Part);
    }
    if (Value.Negative) Low = (0x10000 - Low) & 0xFFFF;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(Low));
}

}  // namespace orvex

// The words of each format error.
#include "helpfile/FormatErrors.h"

#include <algorithm>

namespace orvex {
namespace {

// Quotes in messages hold at most this many bytes of the line.
constexpr std::size_t LongestQuote = 40;

// A line where the count line belongs, as the messages name it.
std::string InPlace(std::string_view Line) {
    // A delimiter line is named in words rather than quoted.
    return IsDelimiter(Line) ? "the first delimiter line" : QuotedLine(Line);
}

}  // namespace

// A 50-byte line is quoted as its first 40 bytes followed by "..." inside the closing quote.
std::string QuotedLine(std::string_view Line) {
    if (Line.size() <= LongestQuote) return '"' + std::string(Line) + '"';
    return '"' + std::string(Line.substr(0, LongestQuote)) + "...\"";
}

// 1 gives "1 section"; 0 or 2 give "0 sections" and "2 sections".
std::string SectionsText(std::int64_t Count) {
    return std::to_string(Count) + (Count == 1 ? " section" : " sections");
}

std::string SectionCountMessage(std::int64_t Promised, std::int64_t Held) {
    return "the count line promises " + SectionsText(Promised) +
           " (it holds one more than their number), but the file holds " + std::to_string(Held);
}

// With no digit at all in the count line, the date line's text is read as a count line. If that
// reads cleanly, the count has taken the date line's place, so the date line is the one missing.
// Otherwise the count line is missing. OutOfRange, and also None, both give CountOutOfRange.
FormatError CountLineError(CountLineFault Fault, std::string_view CountText, std::string_view DateText) {
    switch (Fault) {
    case CountLineFault::Empty: return FormatError::CountLineEmpty;
    case CountLineFault::NotADigit:
        if (std::any_of(CountText.begin(), CountText.end(), [](char Byte) { return Byte >= '0' && Byte <= '9'; }))
            return FormatError::CountLineNotADigit;
        return ReadCountLine(DateText).Fault == CountLineFault::None ? FormatError::DateLineMissing
                                                                      : FormatError::CountLineMissing;
    case CountLineFault::OutOfRange: break;
    case CountLineFault::None: break;
    }
    return FormatError::CountOutOfRange;
}

// Facts supplies only the fields that each error's words use.
std::string FormatErrorMessage(FormatError Error, const FormatErrorFacts& Facts) {
    switch (Error) {
    case FormatError::NoDateLine: return "no file date line: the file ends before it";
    case FormatError::DateLineIsDelimiter: return "the file date line begins with \"~\"";
    case FormatError::DateLineMissing:
        return "no file date line: the count line " + QuotedLine(Facts.DateLine) + " stands where it belongs, and " +
               InPlace(Facts.CountLine) + " where the count line belongs";
    case FormatError::NoCountLine: return "no count line: the file ends before it";
    case FormatError::CountLineMissing: return "no count line: " + InPlace(Facts.CountLine) + " stands where it belongs";
    case FormatError::CountLineEmpty: return "the count line is empty";
    case FormatError::CountLineNotADigit:
        return "the count line " + QuotedLine(Facts.CountLine) + " does not begin with a digit from 1 to 9";
    case FormatError::CountOutOfRange:
        return "count out of range: the count line " + QuotedLine(Facts.CountLine) + " gives " +
               CountWholeValue(Facts.CountLine) + ", but its value, fraction dropped, must lie between 1 and 32767";
    case FormatError::NoFirstDelimiter: return "no first delimiter line: the file ends in the preamble";
    case FormatError::NoSecondDelimiter: return "no second delimiter line: the file ends in the menu block";
    case FormatError::SectionMissing: {
        // Every section after the last one opened ends the viewer when it is chosen.
        const std::int64_t FirstMissing = Facts.Opened + 1;
        // With Opened 3, FirstMissing is 4. Promised 4 gives "section 4"; Promised 5 gives
        // "section 4 or 5"; Promised 7 gives "any section from 4 to 7".
        const std::string Chosen =
            FirstMissing == Facts.Promised     ? "section " + std::to_string(Facts.Promised)
            : FirstMissing + 1 == Facts.Promised ? "section " + std::to_string(FirstMissing) + " or " +
                                                     std::to_string(Facts.Promised)
                                                 : "any section from " + std::to_string(FirstMissing) + " to " +
                                                       std::to_string(Facts.Promised);
        return SectionCountMessage(Facts.Promised, Facts.Held) + ": choosing " + Chosen +
               " ends the viewer with its format error";
    }
    }
    // Reached only for a FormatError value that no case names.
    return "format error";
}

}  // namespace orvex

// The words of each format error.
#include "helpfile/FormatErrors.h"

#include <algorithm>

namespace orvex {
namespace {

constexpr std::size_t LongestQuote = 40;

// A line where the count line belongs, as the messages name it.
std::string InPlace(std::string_view Line) {
    return IsDelimiter(Line) ? "the first delimiter line" : QuotedLine(Line);
}

}  // namespace

std::string QuotedLine(std::string_view Line) {
    if (Line.size() <= LongestQuote) return '"' + std::string(Line) + '"';
    return '"' + std::string(Line.substr(0, LongestQuote)) + "...\"";
}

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
    case FormatError::SectionMissing:
        return "section " + std::to_string(Facts.Section) +
               " is missing: the file ends before the delimiter line that opens it, though the count line promises it";
    }
    return "format error";
}

}  // namespace orvex

// The words of each format error.
#include "helpfile/FormatErrors.h"

namespace orvex {

FormatError CountLineError(CountLineFault Fault) {
    switch (Fault) {
    case CountLineFault::Empty: return FormatError::CountLineEmpty;
    case CountLineFault::NotADigit: return FormatError::CountLineNotADigit;
    case CountLineFault::OutOfRange: break;
    case CountLineFault::None: break;
    }
    return FormatError::CountOutOfRange;
}

std::string FormatErrorMessage(FormatError Error, int Section) {
    switch (Error) {
    case FormatError::NoDateLine: return "no file date line: the file ends before it";
    case FormatError::DateLineIsDelimiter: return "the file date line begins with \"~\"";
    case FormatError::NoCountLine: return "no count line: the file ends before it";
    case FormatError::CountLineEmpty: return "the count line is empty";
    case FormatError::CountLineNotADigit: return "the count line does not begin with a digit from 1 to 9";
    case FormatError::CountOutOfRange:
        return "count out of range: the count line's value, its fraction dropped, must lie between 1 and 32767";
    case FormatError::NoFirstDelimiter: return "no first delimiter line: the file ends in the preamble";
    case FormatError::NoSecondDelimiter: return "no second delimiter line: the file ends in the menu block";
    case FormatError::SectionMissing:
        return "section " + std::to_string(Section) +
               " is missing: the file ends before the delimiter line that opens it, though the count line promises it";
    }
    return "format error";
}

}  // namespace orvex

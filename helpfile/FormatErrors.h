// The format errors of a help file in the words both the viewer (on standard error, when it
// stops with its fatal file error) and the checker use, so the two always say the same.
#pragma once

#include <string>

#include "helpfile/HelpFileFormat.h"

namespace orvex {

enum class FormatError {
    NoDateLine,           // the file ends before its file date line
    DateLineIsDelimiter,  // the file date line begins with "~"
    NoCountLine,          // the file ends before its count line
    CountLineEmpty,
    CountLineNotADigit,
    CountOutOfRange,
    NoFirstDelimiter,     // the file ends in the preamble
    NoSecondDelimiter,    // the file ends in the menu block
    SectionMissing,       // the file ends before the delimiter line that opens a chosen section
};

// The error a refused count line is.
FormatError CountLineError(CountLineFault Fault);

// The error in words; Section names the missing section.
std::string FormatErrorMessage(FormatError Error, int Section = 0);

}  // namespace orvex

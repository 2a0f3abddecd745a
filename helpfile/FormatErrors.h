// The format errors of a help file in the words both the viewer (on standard error, when it
// stops with its fatal file error) and the checker use, so the two always say the same.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "helpfile/HelpFileFormat.h"

namespace orvex {

enum class FormatError {
    NoDateLine,           // the file ends before its file date line
    DateLineIsDelimiter,  // the file date line begins with "~"
    DateLineMissing,      // the count line stands where the date line belongs, and no count line follows
    NoCountLine,          // the file ends before its count line
    CountLineMissing,     // a line without a digit stands where the count line belongs
    CountLineEmpty,
    CountLineNotADigit,
    CountOutOfRange,
    NoFirstDelimiter,     // the file ends in the preamble
    NoSecondDelimiter,    // the file ends in the menu block
    SectionMissing,       // the count line promises a section that the file does not open
};

// The lines an error message quotes.
struct FormatErrorFacts {
    std::string_view DateLine;   // the file date line as read
    std::string_view CountLine;  // the count line as read
    std::int64_t Promised = 0;   // the sections the count line promises
    std::int64_t Held = 0;       // the sections the file holds (an unclosed last one with text too)
    std::int64_t Opened = 0;     // the last section a delimiter line opens
};

// "1 section", "2 sections".
std::string SectionsText(std::int64_t Count);

// The count line held against the sections of the file.
std::string SectionCountMessage(std::int64_t Promised, std::int64_t Held);

// The error a refused count line is: a line that holds no digit at all is no count line (and
// when the date line reads as a count line, it is the date line that is missing).
FormatError CountLineError(CountLineFault Fault, std::string_view CountText, std::string_view DateText);

// The error in words, with the lines it is about.
std::string FormatErrorMessage(FormatError Error, const FormatErrorFacts& Facts = {});

// A line of the file as a message quotes it: in double quotes, cut after 40 bytes.
std::string QuotedLine(std::string_view Line);

}  // namespace orvex

// How a help file's lines are read: classes by the first character, the count line's value,
// the print permission line and the title line. Shared by the viewer and the file checker.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "textio/Text.h"

namespace orvex {

// A comment line (";") is never shown nor counted; a delimiter line ("~") ends a block.
constexpr bool IsComment(std::string_view Line) { return !Line.empty() && Line.front() == ';'; }
constexpr bool IsDelimiter(std::string_view Line) { return !Line.empty() && Line.front() == '~'; }

// What the start-up writes before the file date line (and a document of the file before its date).
constexpr std::string_view FileDateLabel = "Text file date: ";

// "PRINTOK" in capitals at the start of a preamble line allows printing.
constexpr std::string_view PrintPermissionKeyword = "PRINTOK";
bool IsPrintPermission(std::string_view Line);

// "TITLE:" in any case at the start of a preamble line.
constexpr std::string_view TitleKeyword = "TITLE:";
bool IsTitleLine(std::string_view Line);
// The title: the line from its eighth character on (the keyword and the character after it
// are dropped, whatever that is); a line of six or seven characters gives an empty title.
Text TitleOf(std::string_view TitleLine);

// Why a count line is refused.
enum class CountLineFault { None, Empty, NotADigit, OutOfRange };

struct CountLine {
    CountLineFault Fault = CountLineFault::None;
    std::int16_t Value = 0;  // one more than the number of sections, 1 to 32767
};

// The count line holds one more than the number of sections (the menu block is counted as a
// block too): sections 1 to SectionsOf(Count) can be chosen.
constexpr int SectionsOf(int Count) { return Count - 1; }
// The count line a file of that many sections needs.
constexpr std::int64_t CountFor(std::int64_t Sections) { return Sections + 1; }

// Up to this many sections the menu answer is one key; more take a typed line.
constexpr int OneKeySections = 9;

// The largest count line a 16-bit section count holds.
constexpr int MostCount = 32767;

// The count line: it must begin with a digit 1 to 9; its value is the decimal number at its
// start (fraction dropped), and must lie between 1 and 32767.
CountLine ReadCountLine(std::string_view Line);
// The integer part of the count line's value, fraction dropped, as a message tells it.
std::string CountWholeValue(std::string_view Line);

}  // namespace orvex

// The order in which a help file is read, from its first line forwards: the header (the file date
// line and the count line, the first two lines of the file that are no comment), the rest of the
// preamble up to the first delimiter line, the menu block up to the second, then the sections, each
// opened by a delimiter line. The viewer's reader and the checker both follow this one walk: it
// says where each line stands, what the header yielded and what a file that ends here lacks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "helpfile/FormatErrors.h"
#include "helpfile/HelpFileFormat.h"

namespace orvex {

// Block numbers: everything before the first delimiter line (the header too) is the preamble, the
// menu block follows it, section n is block n. A delimiter line closes one block and opens the next.
constexpr std::int64_t PreambleBlock = -1;
constexpr std::int64_t MenuBlock = 0;
constexpr std::int64_t FirstSectionBlock = 1;

enum class LinePart {
    Comment,      // never shown, wherever it stands
    DateLine,
    CountLine,
    Preamble,     // a preamble line before the title line: never shown (a print permission line among them)
    TitleLine,    // the preamble's first title line
    CoverText,    // a preamble line after the title line: printed on the cover page
    Delimiter,    // closes the block before it and opens the next; its words are never shown
    MenuText,     // shown as the main menu
    SectionText,  // a line of section Block (or of a block after the last section)
};

struct HeaderFault {
    FormatError Error;
    std::string Message;  // in the words of FormatErrorMessage
};

struct HelpFileWalk {
    std::int64_t Block = PreambleBlock;  // the block the line read last stands in (a delimiter: the one it opens)
    LinePart Part = LinePart::Comment;   // where the line read last stands
    int HeaderLines = 0;                 // the header's lines met, 0 to 2 (a delimiter line in their place too)
    bool TitleMet = false;               // the preamble's title line was met
    std::string DateLine;                // the file date line, for the message of a missing count line
    CountLine Count;                     // the count line's value, once it was met and taken
    std::optional<HeaderFault> Fault;    // why the header is refused
};

// The next line: where it stands, and the header's lines taken and checked. A delimiter line in
// place of a header line is refused (as the date line that begins with "~", or as no count line).
LinePart WalkLine(HelpFileWalk& Walk, std::string_view Line);

// A delimiter line passed without being looked at further (a fast way to a far section).
void WalkPastDelimiter(HelpFileWalk& Walk);

// The header has been read, or refused: the file date line and the count line are known.
constexpr bool HeaderSettled(const HelpFileWalk& Walk) { return Walk.HeaderLines == 2 || Walk.Fault.has_value(); }

// What a file that ends after the lines walked lacks: the date line, the count line, the first or
// the second delimiter line, or the section sought (0: none); nothing when the sections have begun
// and none is sought.
std::optional<FormatError> EndOfDataError(const HelpFileWalk& Walk, std::int64_t SoughtSection);

}  // namespace orvex

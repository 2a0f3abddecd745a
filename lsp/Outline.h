// The parts of a document along the viewer's walk, for the editor's outline, folding, jumps and
// hovers: the header's lines, the preamble's keyword lines, the menu block and each section with
// what it takes on the screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "helpfile/HelpFileWalk.h"
#include "lsp/HeldDocument.h"

namespace orvex {

struct SectionPlace {
    std::int64_t Number = 0;
    std::uint64_t Opening = 0;    // the delimiter line that opens it
    std::uint64_t Last = 0;       // its last line: before the next delimiter line, or the data's last
    bool Closed = false;          // a delimiter line follows it
    std::uint64_t FirstText = 0;  // its first line that is not blank, 0 when none
    std::uint64_t TextLines = 0;  // the lines the viewer writes and counts (comments left out)
    std::uint64_t Rows = 0;       // the screen rows they take at 80 columns
};

struct DocumentOutline {
    std::vector<LinePart> Parts;  // where each line read stands, the first line at index 0
    std::uint64_t DateLineNumber = 0;   // 0 where the file lacks it
    std::uint64_t CountLineNumber = 0;
    std::optional<CountLine> Count;           // the count line's value, when it was taken
    std::optional<std::string> HeaderRefused;  // why the viewer refuses the header, in its words
    std::uint64_t FirstDelimiter = 0;         // opens the menu block
    std::uint64_t SecondDelimiter = 0;        // closes it and opens section 1
    std::uint64_t TitleLine = 0;
    std::vector<SectionPlace> Sections;       // in order; an empty block after the last one is none
};

DocumentOutline OutlineOf(const HeldDocument& Held);

// The section that holds a line, if any.
const SectionPlace* SectionAt(const DocumentOutline& Outline, std::uint64_t Line);

// The screenfuls a section takes on the screen when output pauses: a "[MORE]" after every 20
// counted lines, and a closed section's end counts one more line (the blank line that closes it).
std::uint64_t Screenfuls(const SectionPlace& Section);

}  // namespace orvex

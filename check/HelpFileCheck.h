// The checks of a help file by the viewer's rules, in one forward pass over its lines along the
// viewer's own walk: errors where the viewer stops with its format error or its memory error,
// warnings where it shows the file otherwise than its author most likely meant, and notes for the
// author's information. The pass keeps nothing of the file but a few counts and the findings; a
// command that wants the file's parts (the exporter, the outline) keeps them as they go by.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "check/Findings.h"
#include "check/HelpFileLines.h"
#include "helpfile/HelpFileWalk.h"

namespace orvex {

// A line of blanks and tabs only, or empty: an outline names a section by its first line that is not.
bool IsBlankLine(std::string_view Line);

// A section as the viewer finds it: the delimiter line that opens it, and its first line of text
// that is not blank (0 and empty when it has none).
struct SectionOutline {
    std::int64_t Number;
    std::uint64_t OpeningLine;
    std::uint64_t TextLine;
    std::string Text;
};

// What a command keeps as the pass goes by; either may be left empty.
struct PartKeeper {
    // A line of the file date line, the title line, the cover text, the menu block or a section
    // (the block says which), in file order, as long as no error was found.
    std::function<void(LinePart Part, std::int64_t Block, std::string_view Line)> Line;
    // A section, once it has ended: the closed ones, and an unclosed last one that the count promises.
    std::function<void(const SectionOutline&)> Section;
};

// Reads the opened file to its end. The findings come in line order, the file's read failure (as
// a finding for the whole file) last.
std::vector<Finding> CheckHelpFile(HelpFileLines& File, const PartKeeper& Keeper = {});

}  // namespace orvex

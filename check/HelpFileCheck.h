// The checks of a help file's lines by the viewer's rules: errors where the viewer stops with
// its format error (or its memory error), warnings where it shows the file otherwise than its
// author most likely meant, and notes for the author's information.
#pragma once

#include <string>
#include <vector>

#include "check/HelpFileLines.h"

namespace orvex {

enum class Severity { Error, Warning, Note };

struct Finding {
    int Line;  // 1 for the file's first line
    Severity Level;
    std::string Message;
    int Column = 0;  // 1 for the line's first character; 0 for the line as a whole
};

// A section as the viewer finds it: the delimiter line that opens it, its first line of text
// that is not blank (0 and empty when it has none), and the lines it shows.
struct SectionOutline {
    int Number;
    int OpeningLine;
    int TextLine;
    std::string Text;
    std::vector<int> ShownLines;  // its text lines, blank ones included, comment lines left out
};

// Lines are given by their numbers in the file (1 for its first line, 0 for none), as far as the
// file could be read.
struct HelpFileCheck {
    std::vector<Finding> Findings;          // in line order
    int DateLine = 0;                       // the file date line
    int TitleLine = 0;                      // the first title line of the preamble
    std::vector<int> CoverLines;            // the cover text: the preamble's text lines after the title line
    std::vector<int> MenuLines;             // the menu block's text lines, as the menu shows them
    std::vector<SectionOutline> Sections;   // the closed sections, and an unclosed last one the count promises
};

HelpFileCheck CheckHelpFile(const HelpFileLines& File);

}  // namespace orvex

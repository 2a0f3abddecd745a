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
};

// A section as the viewer finds it: the delimiter line that opens it and its first line of
// text that is not blank (0 and empty when it has none).
struct SectionOutline {
    int Number;
    int OpeningLine;
    int TextLine;
    std::string Text;
};

struct HelpFileCheck {
    std::vector<Finding> Findings;          // in line order
    std::vector<SectionOutline> Sections;   // as far as the file could be read
};

HelpFileCheck CheckHelpFile(const HelpFileLines& File);

}  // namespace orvex

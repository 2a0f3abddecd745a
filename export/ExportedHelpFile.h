// What an exported help file holds, in the order the documents give it: the title, the file date,
// the cover text, the menu block and the sections, each line already in UTF-8 glyphs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/HelpFileCheck.h"
#include "check/HelpFileLines.h"

namespace orvex {

struct ExportedSection {
    int Number;
    std::string Heading;             // its first line that is not blank, without the blanks around it
    std::vector<std::string> Lines;  // every line it shows, blank ones included
};

struct ExportedHelpFile {
    std::string Name;      // the file's name, for a page that needs a title where the file has none
    bool HasTitle = false;
    std::string Title;     // the title line's title, which may be empty
    std::string Date;      // the file date line
    std::vector<std::string> Cover;
    std::vector<std::string> Menu;
    std::vector<ExportedSection> Sections;
};

// The parts the check's walk found in the file's lines; Name is the file's name as typed.
ExportedHelpFile ExportedContents(const HelpFileLines& File, const HelpFileCheck& Check, std::string_view Name);

// The title a page shows: the file's title, or its name where the title is missing or blank.
std::string PageTitle(const ExportedHelpFile& Contents);

}  // namespace orvex

// What an exported help file holds, in the order the documents give it: the title, the file date,
// the cover text, the menu block and the sections, each line already in UTF-8 glyphs. The parts are
// gathered as the check's pass over the file hands them over: the exporter never classes a line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/HelpFileCheck.h"

namespace orvex {

struct ExportedSection {
    std::int64_t Number;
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

// The parts being gathered: the lines of the block last handed over are held until the pass says
// whether that block is a section (a block after the last section is none).
struct ExportGathering {
    ExportedHelpFile Contents;
    std::int64_t Block = 0;
    std::vector<std::string> BlockLines;
};

// Starts the gathering for the file of that name (as typed) and gives what the check's pass calls.
PartKeeper GatherExportedParts(ExportGathering& Gathering, std::string_view Name);

// The title a page shows: the file's title, or its name where the title is missing or blank.
std::string PageTitle(const ExportedHelpFile& Contents);

// The name of the file at Path as a page names it: the last part of the path, escaped.
std::string ExportedName(std::string_view Path);

// The glyphs of the line of that part just read from File (the title line's title only): a UTF-8
// file's characters that code page 437 lacks are their own again.
std::string ExportedGlyphs(const HelpFileLines& File, LinePart Part, std::string_view Line);

// A line without the blanks before and after it.
std::string WithoutOuterBlanks(const std::string& Line);

}  // namespace orvex

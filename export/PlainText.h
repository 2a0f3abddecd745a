// A help file as UTF-8 plain text for search engines, diff and grep: the title, the file date and
// the cover text, then the menu block, then each section, the parts separated by form feeds. The
// text is written in one reading of the file, as it goes by.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "export/ExportedHelpFile.h"

namespace orvex {

struct TextWriting {
    std::ostream* Out;
    std::int64_t LastSection = 0;  // the sections are 1 to LastSection (the check's pass says)
    // Where the writing stands.
    std::string Date{};
    bool HeadWritten = false;
    bool MenuStarted = false;
    std::int64_t OpenSection = 0;  // the section whose lines are being written, 0 for none
};

// Each line of the date line, title, cover, menu block or a section, in file order; each section
// as it ends; then the end.
void TextLine(TextWriting& Writing, LinePart Part, std::int64_t Block, const std::string& Glyphs);
void EndTextSection(TextWriting& Writing, std::int64_t Number);
void EndText(TextWriting& Writing);

// The text of contents held whole (as the tests and small files have them).
std::string PlainTextDocument(const ExportedHelpFile& Contents);

}  // namespace orvex

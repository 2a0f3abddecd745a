// A help file as one self-contained web page: no outside assets and no script, every line of the
// file escaped, an 80-column monospace look in light and dark, each section on a page of its own
// when printed. The page is written as the file is read, in two readings: the head, the menu and
// the outline first, then the sections, so that nothing of the file is held but a line.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "export/ExportedHelpFile.h"

namespace orvex {

// The anchor of a section: "section-3"; the outline links to "#section-3".
std::string SectionAnchor(std::int64_t Number);

// Whether Tag is a well-formed language tag ("fr", "de-CH", "sr-Latn-RS"): letters for the
// language, then subtags of one to eight letters or digits, joined by hyphens.
bool IsLanguageTag(std::string_view Tag);

// A page being written to Out.
struct PageWriting {
    std::ostream* Out;
    std::string Name;               // the file's name, for a page with no title of its own
    std::string Language;           // the lang of the page; empty: unknown
    std::int64_t LastSection = 0;   // the sections are 1 to LastSection (the check's pass says)
    // Where the writing stands.
    std::string Date{};
    bool HasTitle = false;
    std::string Title{};
    bool HeadWritten = false;
    bool CoverOpen = false;
    bool MenuWritten = false;
    bool MenuClosed = false;
    bool OutlineOpen = false;
    std::int64_t OpenSection = 0;   // the section whose lines are being written, 0 for none
    bool ProseOpen = false;         // a paragraph of prose is being written in the section
    int ProseIndent = 0;            // its first line's leading blanks
    bool ProseGoesOn = false;       // its last line was full: the next prose line continues it
};

// The first reading: each line of the date line, title, cover and menu block, each section as it
// ends (for the outline); then the end of that reading.
void PageHeadLine(PageWriting& Page, LinePart Part, const std::string& Glyphs);
void PageOutlineEntry(PageWriting& Page, std::int64_t Number, const std::string& Heading);
void EndPageHead(PageWriting& Page);
// The second reading: each line of a section, each section as it ends; then the page's end.
void PageSectionLine(PageWriting& Page, std::int64_t Block, const std::string& Glyphs);
void EndPageSection(PageWriting& Page, std::int64_t Number);
void EndPage(PageWriting& Page);

// The page of contents held whole (as the tests and small files have them).
std::string HtmlPage(const ExportedHelpFile& Contents, std::string_view Language = {});

}  // namespace orvex

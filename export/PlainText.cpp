// The plain text of a help file. A form feed on a line of its own separates the parts; one inside
// the file's text is a glyph like every other control byte, so it never splits a part.
#include "export/PlainText.h"

#include <sstream>

#include "helpfile/HelpFileFormat.h"

namespace orvex {
namespace {

// The date line follows the title, which comes later in the file: the date waits for the first
// line after the title line, or for the end.
void WriteDate(TextWriting& Writing) {
    if (Writing.HeadWritten) return;
    Writing.HeadWritten = true;
    *Writing.Out << FileDateLabel << Writing.Date << '\n';
}

void StartMenu(TextWriting& Writing) {
    WriteDate(Writing);
    if (!Writing.MenuStarted) *Writing.Out << "\f\n";
    Writing.MenuStarted = true;
}

}  // namespace

void TextLine(TextWriting& Writing, LinePart Part, std::int64_t Block, const std::string& Glyphs) {
    std::ostream& Out = *Writing.Out;
    switch (Part) {
    case LinePart::DateLine: Writing.Date = Glyphs; return;
    case LinePart::TitleLine:
        Out << Glyphs << '\n';
        WriteDate(Writing);
        return;
    case LinePart::CoverText: Out << Glyphs << '\n'; return;
    case LinePart::MenuText:
        StartMenu(Writing);
        Out << Glyphs << '\n';
        return;
    case LinePart::SectionText:
        if (Block > Writing.LastSection) return;  // the text after the last section is none
        StartMenu(Writing);
        if (Writing.OpenSection != Block) Out << "\f\n";
        Writing.OpenSection = Block;
        Out << Glyphs << '\n';
        return;
    default: return;
    }
}

void EndTextSection(TextWriting& Writing, std::int64_t Number) {
    StartMenu(Writing);
    if (Writing.OpenSection != Number) *Writing.Out << "\f\n";
    Writing.OpenSection = 0;
}

void EndText(TextWriting& Writing) { StartMenu(Writing); }

std::string PlainTextDocument(const ExportedHelpFile& Contents) {
    std::ostringstream Out;
    TextWriting Writing{.Out = &Out};
    if (!Contents.Sections.empty()) Writing.LastSection = Contents.Sections.back().Number;
    TextLine(Writing, LinePart::DateLine, 0, Contents.Date);
    if (Contents.HasTitle) TextLine(Writing, LinePart::TitleLine, 0, Contents.Title);
    for (const std::string& Line : Contents.Cover) TextLine(Writing, LinePart::CoverText, 0, Line);
    for (const std::string& Line : Contents.Menu) TextLine(Writing, LinePart::MenuText, 0, Line);
    for (const ExportedSection& Section : Contents.Sections) {
        for (const std::string& Line : Section.Lines) TextLine(Writing, LinePart::SectionText, Section.Number, Line);
        EndTextSection(Writing, Section.Number);
    }
    EndText(Writing);
    return std::move(Out).str();
}

}  // namespace orvex

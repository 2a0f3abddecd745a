// The exported parts of a help file, as the check's pass hands them over.
#include "export/ExportedHelpFile.h"

#include <algorithm>

#include "check/PrintableText.h"
#include "helpfile/HelpFileFormat.h"

namespace orvex {
namespace {

// Routes one handed-over line into Contents by its part. A second date or title line overwrites
// the first. Section lines are held per block: a line of a new block number drops any lines still
// held from the previous block, so only the latest block's lines wait for KeepSection.
void Keep(ExportGathering& Gathering, LinePart Part, std::int64_t Block, std::string_view Line) {
    ExportedHelpFile& Contents = Gathering.Contents;
    switch (Part) {
    case LinePart::DateLine: Contents.Date = GlyphLine(Line); return;
    case LinePart::TitleLine:
        Contents.HasTitle = true;
        Contents.Title = GlyphLine(TitleOf(Line));
        return;
    case LinePart::CoverText: Contents.Cover.push_back(GlyphLine(Line)); return;
    case LinePart::MenuText: Contents.Menu.push_back(GlyphLine(Line)); return;
    case LinePart::SectionText:
        if (Block != Gathering.Block) {
            Gathering.Block = Block;
            Gathering.BlockLines.clear();
        }
        Gathering.BlockLines.push_back(GlyphLine(Line));
        return;
    default: return;
    }
}

// The held lines go to this section only if they were gathered for its block number; otherwise the
// section gets no lines. The clear is needed because a moved-from vector is left valid but
// unspecified.
void KeepSection(ExportGathering& Gathering, const SectionOutline& Section) {
    std::vector<std::string> Lines;
    if (Gathering.Block == Section.Number) Lines = std::move(Gathering.BlockLines);
    Gathering.BlockLines.clear();
    Gathering.Contents.Sections.push_back({Section.Number, WithoutOuterBlanks(GlyphLine(Section.Text)), std::move(Lines)});
}

}  // namespace

// Resets the whole gathering so that nothing of an earlier file remains. Both lambdas capture
// Gathering by reference, so it must outlive the returned keeper and every call made through it.
PartKeeper GatherExportedParts(ExportGathering& Gathering, std::string_view Name) {
    Gathering = ExportGathering{};
    Gathering.Contents.Name = ExportedName(Name);
    return {[&Gathering](LinePart Part, std::int64_t Block, std::string_view Line) { Keep(Gathering, Part, Block, Line); },
            [&Gathering](const SectionOutline& Section) { KeepSection(Gathering, Section); }};
}

// For "docs/a.hlp", rfind gives 4 and the name is "a.hlp".
std::string ExportedName(std::string_view Path) {
    return EscapedName(Path.substr(Path.rfind('/') + 1));  // npos + 1 is the whole name
}

// Characters line up with the bytes of Line. Start treats the title as the line's last
// Title.size() bytes; for a 10-byte line with a 6-byte title, Start is 4. The min keeps substr
// from starting past the end, which would throw.
std::string ExportedGlyphs(const HelpFileLines& File, LinePart Part, std::string_view Line) {
    const LineCharacters Characters = CharactersFromNotes(File.Notes, Line.size());
    if (Part != LinePart::TitleLine) return GlyphLine(Line, Characters);
    const std::string Title = TitleOf(Line);
    const std::size_t Start = Line.size() - Title.size();
    return GlyphLine(Title, std::u32string_view(Characters).substr(std::min(Start, Characters.size())));
}

// Only spaces are trimmed. For "  ab  ", First is 2 and the last non-blank is 3, which gives "ab";
// an all-blank or empty line gives an empty string.
std::string WithoutOuterBlanks(const std::string& Line) {
    const auto First = Line.find_first_not_of(' ');
    return First == std::string::npos ? std::string() : Line.substr(First, Line.find_last_not_of(' ') - First + 1);
}

std::string PageTitle(const ExportedHelpFile& Contents) {
    const std::string Title = WithoutOuterBlanks(Contents.Title);
    return Title.empty() ? Contents.Name : Title;
}

}  // namespace orvex

// One pass along the viewer's walk, keeping where each line stands and the sections' extent.
#include "lsp/Outline.h"

#include <algorithm>

#include "check/HelpFileCheck.h"
#include "check/HelpFileLines.h"
#include "helpfile/HelpFileFormat.h"
#include "platform/PcScreen.h"
#include "state/BuildConfiguration.h"

namespace orvex {
namespace {

// Every build pauses the screen after as many lines.
const auto ScreenLinesPerPage = static_cast<std::uint64_t>(GeneralConfiguration.ScreenLinesPerPage);

}  // namespace

// A file that cannot be opened gives an empty outline with no parts and zero line numbers. Parts[N
// - 1] is the part of line N, as PartOf reads it.
DocumentOutline OutlineOf(const HeldDocument& Held) {
    DocumentOutline Outline;
    HelpFileLines File;
    if (!OpenHeldHelpFile(HeldBytes(Held), File)) return Outline;
    HelpFileWalk Walk;
    while (ReadNextLine(File) == LineRead::Line) {
        const LinePart Part = WalkLine(Walk, File.Line);
        const std::uint64_t Number = File.Number;
        Outline.Parts.push_back(Part);
        // Only the walk's first fault is kept for the count-line hover.
        if (Walk.Fault && !Outline.HeaderRefused) Outline.HeaderRefused = Walk.Fault->Message;
        switch (Part) {
        case LinePart::DateLine: Outline.DateLineNumber = Number; break;
        case LinePart::CountLine:
            Outline.CountLineNumber = Number;
            // A count line the walk faulted leaves Count empty, so CountHover says it is refused.
            if (!Walk.Fault) Outline.Count = Walk.Count;
            break;
        case LinePart::TitleLine: Outline.TitleLine = Number; break;
        case LinePart::Delimiter:
            // Each delimiter after the first section's closes the previous section on the line
            // before it. From the first section's delimiter on, each one opens a new section,
            // numbered by its block, starting on the delimiter line itself.
            if (Walk.Block == MenuBlock) Outline.FirstDelimiter = Number;
            if (Walk.Block == FirstSectionBlock) Outline.SecondDelimiter = Number;
            if (Walk.Block > FirstSectionBlock) {
                Outline.Sections.back().Last = Number - 1;
                Outline.Sections.back().Closed = true;
            }
            if (Walk.Block >= FirstSectionBlock) Outline.Sections.push_back({Walk.Block, Number, Number});
            break;
        case LinePart::SectionText: {
            if (Outline.Sections.empty()) break;
            SectionPlace& Section = Outline.Sections.back();
            ++Section.TextLines;
            Section.Rows += static_cast<std::uint64_t>(platform::TeletypeRows(File.Line));
            if (Section.FirstText == 0 && !IsBlankLine(File.Line)) Section.FirstText = Number;
            break;
        }
        default: break;
        }
        // Every line that is not a delimiter extends the current section, comment lines included.
        // A section that no delimiter closes therefore runs to the file's end.
        if (!Outline.Sections.empty() && Part != LinePart::Delimiter) Outline.Sections.back().Last = Number;
    }
    // The block that the last closing delimiter line opens is no section unless a line stands in it.
    if (!Outline.Sections.empty() && Outline.Sections.back().Last == Outline.Sections.back().Opening)
        Outline.Sections.pop_back();
    return Outline;
}

const SectionPlace* SectionAt(const DocumentOutline& Outline, std::uint64_t Line) {
    // The sections were pushed in line order, so their openings are sorted for the binary search.
    // The last section opening at or before Line is taken.
    const auto After = std::upper_bound(Outline.Sections.begin(), Outline.Sections.end(), Line,
                                        [](std::uint64_t Wanted, const SectionPlace& Each) { return Wanted < Each.Opening; });
    if (After == Outline.Sections.begin()) return nullptr;
    const SectionPlace& Section = *(After - 1);
    // A line after that section's last line, such as one before the first section, belongs to
    // none.
    return Line <= Section.Last ? &Section : nullptr;
}

std::uint64_t Screenfuls(const SectionPlace& Section) {
    // With 20 lines per page, a closed section of 20 lines counts 2 screenfuls. An unclosed one is
    // rounded up, counts at least 1, and gives 1 for 20 lines.
    if (Section.Closed) return Section.TextLines / ScreenLinesPerPage + 1;
    return std::max<std::uint64_t>(1, (Section.TextLines + ScreenLinesPerPage - 1) / ScreenLinesPerPage);
}

}  // namespace orvex

// Symbols, folds, jumps and hovers from the document's outline.
#include "lsp/Navigation.h"

#include <optional>
#include <string>

#include "check/PrintableText.h"
#include "helpfile/HelpFileFormat.h"
#include "platform/PcScreen.h"
#include "state/BuildConfiguration.h"

namespace orvex {
namespace {

// The values are the protocol's SymbolKind numbers for these four kinds.
enum SymbolKind { ModuleSymbol = 2, NamespaceSymbol = 3, StringSymbol = 15, NumberSymbol = 16 };

// Gives "1 section" for a count of 1, and "0 sections" or "3 sections" otherwise.
std::string Plural(std::uint64_t Count, std::string_view One, std::string_view Many) {
    return std::to_string(Count) + " " + std::string(Count == 1 ? One : Many);
}

// The text of a line the viewers read, as the editor holds it, blanks at both ends trimmed and
// cut to a length an outline shows.
std::string LineText(const OpenDocument& Open, std::uint64_t Line) {
    const std::string_view Content = Open.Source.Text;
    // Column 0 gives the line's start. The offsets are into the editor's UTF-8 text, whatever the
    // saved encoding.
    std::size_t Start = TextOffsetOf(Open.Held, Line, 0);
    std::size_t End = TextLineEnd(Open.Held, Line);
    while (Start < End && (Content[Start] == ' ' || Content[Start] == '\t')) ++Start;
    while (End > Start && (Content[End - 1] == ' ' || Content[End - 1] == '\t')) --End;
    std::size_t Cut = Start;
    // Counts 60 characters, not bytes, so a multibyte character is never split. The "..." is added
    // only when something was cut.
    for (int Characters = 0; Cut < End && Characters < 60; ++Characters) Cut = NextCharacter(Content, Cut);
    return std::string(Content.substr(Start, Cut - Start)) + (Cut < End ? "..." : "");
}

nlohmann::json LinesRange(const OpenDocument& Open, std::uint64_t First, std::uint64_t Last, PositionEncoding Encoding) {
    // Runs from the start of First to the end of Last, leaving out Last's line end.
    return RangeJson(Open.Source, TextOffsetOf(Open.Held, First, 0), TextLineEnd(Open.Held, Last), Encoding);
}

nlohmann::json Symbol(const OpenDocument& Open, const std::string& Name, int Kind, std::uint64_t First,
                      std::uint64_t Last, PositionEncoding Encoding) {
    // The range spans the whole block, while the selection covers only its first line.
    return {{"name", Name},
            {"kind", Kind},
            {"range", LinesRange(Open, First, Last, Encoding)},
            {"selectionRange", LineRangeJson(Open, First, Encoding)}};
}

std::string SectionName(const OpenDocument& Open, const SectionPlace& Section) {
    std::string Name = "Section " + std::to_string(Section.Number);
    // FirstText is 0 when the section has no non-blank text line, and then the name stays "Section
    // N".
    if (Section.FirstText != 0) Name += ": " + LineText(Open, Section.FirstText);
    return Name;
}

// The sections the file holds, as the checker counted them against the count line: what the mend of
// the count line would make it, or what it promises when the checker found no fault with it.
std::optional<std::int64_t> SectionsHeld(const OpenDocument& Open, int Promised) {
    // The first count-line mend found gives its mended count through SectionsOf, even if an error
    // came before it. Without one, any error finding leaves the number unknown.
    bool Erred = false;
    for (const Finding& Found : Open.Findings) {
        if (Found.Fix == Mend::CountLine) return SectionsOf(static_cast<int>(Found.MendedCount));
        Erred = Erred || Found.Level == Severity::Error;
    }
    if (Erred) return std::nullopt;
    return Promised;
}

std::string CountHover(const OpenDocument& Open, const DocumentOutline& Outline) {
    // Outline.Count is kept only when the walk found no fault, so a refused count line ends up
    // here.
    if (!Outline.Count) {
        std::string Content = "**Count line**: the viewer refuses it";
        if (Outline.HeaderRefused) Content += ": " + ShownText(*Outline.HeaderRefused, true);
        return Content + ".";
    }
    const int Promised = SectionsOf(Outline.Count->Value);
    std::string Content = "**Count line** " + std::to_string(Outline.Count->Value) + ": it promises " +
                          Plural(static_cast<std::uint64_t>(Promised), "section", "sections") +
                          " (the count holds one more than their number), so the menu takes the numbers 1 to " +
                          std::to_string(Promised) + ".";
    // This replaces the whole text built above, which would otherwise end with "the numbers 1 to
    // 0".
    if (Promised == 0) Content = "**Count line** 1: it promises no section; the menu takes no number.";
    if (const auto Held = SectionsHeld(Open, Promised))
        Content += "\n\nThe file holds " + Plural(static_cast<std::uint64_t>(*Held), "section", "sections") + ".";
    // Up to OneKeySections sections the menu answer is a single key; above that it is a typed line
    // ended with Enter.
    if (Promised > OneKeySections)
        Content += "\n\nWith more than " + std::to_string(OneKeySections) +
                   " sections the menu answer is typed as a line and ended with Enter.";
    else if (Promised > 0)
        Content += "\n\nThe menu takes the answer as a single key.";
    return Content;
}

std::string SectionHover(const DocumentOutline& Outline, const SectionPlace& Section) {
    const auto Columns = std::to_string(platform::ScreenColumns);
    const auto PerScreen = std::to_string(GeneralConfiguration.ScreenLinesPerPage);
    std::string Content = "**Section " + std::to_string(Section.Number) + "** (lines " + std::to_string(Section.Opening) +
                       " to " + std::to_string(Section.Last) + ")";
    // A section numbered above what the count line promises is noted only when the count line was
    // read.
    if (Outline.Count && Section.Number > SectionsOf(Outline.Count->Value))
        Content += ": beyond the sections the count line promises; only all sections on the screen show it";
    // Screenfuls counts pauses from TextLines, while Rows adds up the screen rows of the wrapped
    // lines.
    Content += "\n\n" + Plural(Section.TextLines, "line", "lines") + " of text (comment lines left out), taking " +
            Plural(Section.Rows, "screen row", "screen rows") + " at " + Columns + " columns; on the " + Columns +
            " x " + std::to_string(platform::ScreenRows) + " screen, with a pause after every " + PerScreen + " lines, it takes " +
            Plural(Screenfuls(Section), "screenful", "screenfuls") + (Screenfuls(Section) > 1 ? " (\"[MORE]\" between them)" : "");
    if (!Section.Closed) Content += ".\n\nNo delimiter line closes it: the viewer ends it at the end of the file";
    return Content + ".";
}

std::string KeywordHover(const OpenDocument& Open, std::string_view Line, const DocumentOutline& Outline,
                         std::uint64_t Number) {
    // Line holds the bytes the viewers read, so ShownText is used for anything shown from it. A
    // real PRINTOK is checked before the lowercase finding.
    if (IsPrintPermission(Line))
        return "**PRINTOK**: this preamble line allows printing: the menu offers P for the printer, and output can "
               "go to it. Only the seven capitals at the start of the line count; anything may follow them.";
    // The checker's PrintokInCapitals mend on this very line marks a PRINTOK that is not in
    // capitals.
    for (const Finding& Found : Open.Findings)
        if (Found.Line == Number && Found.Fix == Mend::PrintokInCapitals)
            return "**PRINTOK** counts only in capitals: this line does not allow printing.";
    if (IsTitleLine(Line)) {
        // Only the line the outline recorded as TitleLine is the title; any other TITLE: line is
        // cover text.
        if (Number != Outline.TitleLine)
            return "**TITLE:** only the preamble's first title line counts: this one is printed on the cover page as "
                   "cover text.";
        return "**TITLE:** the title of printed output, in the header of every page: \"" +
               ShownText(TitleOf(Line), true) +
               "\" (the line from its eighth character on). The preamble lines after it are printed on the cover page.";
    }
    // An empty string tells HoverJson to fall back to the section hover.
    return {};
}

nlohmann::json HoverOf(std::string Markdown) {
    // A MarkupContent of kind markdown, as the protocol's hover result takes it.
    return {{"contents", {{"kind", "markdown"}, {"value", std::move(Markdown)}}}};
}

// The bytes of a line as the viewers read them.
std::string_view HeldLine(const OpenDocument& Open, std::uint64_t Line) {
    // The view points into HeldBytes, so it lasts only while Open.Held is not made again.
    const HeldDocument& Held = Open.Held;
    if (Line == 0 || Line > Held.ByteLines.size()) return {};
    const std::size_t Start = Held.ByteLines[Line - 1];
    // Mirrors ByteLineEnd. Here the line is not cut after a byte-order mark.
    std::size_t End = Line < Held.ByteLines.size() ? Held.ByteLines[Line] - 1 : HeldBytes(Held).size();
    if (End > Start && HeldBytes(Held)[End - 1] == '\r') --End;
    return HeldBytes(Held).substr(Start, End - Start);
}

LinePart PartOf(const DocumentOutline& Outline, std::uint64_t Line) {
    if (Line == 0 || Line > Outline.Parts.size()) return LinePart::Comment;
    return Outline.Parts[Line - 1];
}

}  // namespace

nlohmann::json DocumentSymbolsJson(OpenDocument& Open, PositionEncoding Encoding) {
    // The outline is built on the first request for this version, so the document is taken as
    // non-const.
    const DocumentOutline& Outline = OutlineFor(Open);
    nlohmann::json Symbols = nlohmann::json::array();
    // Each part is given only when its line number is nonzero, that is, when the walk reached it.
    if (Outline.DateLineNumber != 0)
        Symbols.push_back(Symbol(Open, "Date line: " + LineText(Open, Outline.DateLineNumber), StringSymbol, Outline.DateLineNumber,
                                 Outline.DateLineNumber, Encoding));
    if (Outline.CountLineNumber != 0)
        Symbols.push_back(Symbol(Open, "Count line: " + LineText(Open, Outline.CountLineNumber), NumberSymbol,
                                 Outline.CountLineNumber, Outline.CountLineNumber, Encoding));
    if (Outline.CountLineNumber != 0 && Outline.FirstDelimiter > Outline.CountLineNumber + 1)
        Symbols.push_back(Symbol(Open, "Preamble", ModuleSymbol, Outline.CountLineNumber + 1, Outline.FirstDelimiter - 1, Encoding));
    if (Outline.FirstDelimiter != 0) {
        // Without a second delimiter the menu runs to the last line the outline holds.
        const std::uint64_t Last = Outline.SecondDelimiter != 0 ? Outline.SecondDelimiter - 1 : Outline.Parts.size();
        Symbols.push_back(Symbol(Open, "Menu", ModuleSymbol, Outline.FirstDelimiter, Last, Encoding));
    }
    for (const SectionPlace& Section : Outline.Sections)
        Symbols.push_back(Symbol(Open, SectionName(Open, Section), NamespaceSymbol, Section.Opening, Section.Last, Encoding));
    return Symbols;
}

nlohmann::json FoldingRangesJson(OpenDocument& Open, PositionEncoding Encoding) {
    const DocumentOutline& Outline = OutlineFor(Open);
    nlohmann::json Ranges = nlohmann::json::array();
    // Fold lines are the editor's 0-based lines, so held line numbers go through text offsets and
    // PositionOf. A block within one editor line gives no fold.
    const auto Fold = [&](std::uint64_t First, std::uint64_t Last) {
        const Document& Source = Open.Source;
        const TextPosition Start = PositionOf(Source.Text, Source.Lines, TextOffsetOf(Open.Held, First, 0), Encoding);
        const TextPosition End = PositionOf(Source.Text, Source.Lines, TextLineEnd(Open.Held, Last), Encoding);
        if (End.Line > Start.Line) Ranges.push_back({{"startLine", Start.Line}, {"endLine", End.Line}, {"kind", "region"}});
    };
    if (Outline.CountLineNumber != 0 && Outline.FirstDelimiter > Outline.CountLineNumber + 1)
        Fold(Outline.CountLineNumber + 1, Outline.FirstDelimiter - 1);
    // Unlike the symbols, the menu folds only when a second delimiter closes it.
    if (Outline.FirstDelimiter != 0 && Outline.SecondDelimiter > Outline.FirstDelimiter)
        Fold(Outline.FirstDelimiter, Outline.SecondDelimiter - 1);
    for (const SectionPlace& Section : Outline.Sections) Fold(Section.Opening, Section.Last);
    return Ranges;
}

nlohmann::json DefinitionJson(OpenDocument& Open, TextPosition Position, PositionEncoding Encoding) {
    const DocumentOutline& Outline = OutlineFor(Open);
    const Document& Source = Open.Source;
    const std::size_t Offset = OffsetOf(Source.Text, Source.Lines, Position, Encoding);
    // The cursor's text offset is turned into a held line number, since the outline counts held
    // lines.
    const std::uint64_t Line = HeldLineAt(Open.Held, Offset);
    if (PartOf(Outline, Line) != LinePart::MenuText) return nullptr;
    // The digits under the cursor, or else the line's first run of digits.
    const std::string_view Content = Source.Text;
    const std::size_t Start = TextOffsetOf(Open.Held, Line, 0);
    const std::size_t End = TextLineEnd(Open.Held, Line);
    const auto IsDigit = [&](std::size_t At) { return At >= Start && At < End && Content[At] >= '0' && Content[At] <= '9'; };
    std::size_t First = Offset;
    // A cursor just past the last digit of a number still takes that number.
    if (!IsDigit(First) && IsDigit(First - 1)) --First;
    if (!IsDigit(First)) {
        First = Start;
        while (First < End && !IsDigit(First)) ++First;
        if (First == End) return nullptr;
    }
    while (IsDigit(First - 1)) --First;
    std::size_t Last = First;
    while (IsDigit(Last)) ++Last;
    // More than five digits is refused, which keeps stoll in range. In "see 12 and 3", a cursor on
    // "and" takes 12, the line's first run.
    if (Last - First > 5) return nullptr;
    const std::int64_t Number = std::stoll(std::string(Content.substr(First, Last - First)));
    for (const SectionPlace& Section : Outline.Sections)
        if (Section.Number == Number)
            return {{"uri", Source.Uri}, {"range", LinesRange(Open, Section.Opening, Section.Last, Encoding)}};
    return nullptr;
}

nlohmann::json HoverJson(OpenDocument& Open, TextPosition Position, PositionEncoding Encoding) {
    const DocumentOutline& Outline = OutlineFor(Open);
    const Document& Source = Open.Source;
    const std::uint64_t Line = HeldLineAt(Open.Held, OffsetOf(Source.Text, Source.Lines, Position, Encoding));
    std::string Markdown;
    // Comment, delimiter and section-text lines leave Markdown empty, as does a preamble line
    // without a keyword. These fall to the section lookup below.
    switch (PartOf(Outline, Line)) {
    case LinePart::CountLine: Markdown = CountHover(Open, Outline); break;
    case LinePart::DateLine:
        // FileDateLabel is the label the start-up shows before the date.
        Markdown = "**File date line**: the start-up shows it after \"" + std::string(FileDateLabel) +
                   "\".";
        break;
    case LinePart::Preamble:
    case LinePart::TitleLine:
    case LinePart::CoverText: Markdown = KeywordHover(Open, HeldLine(Open, Line), Outline, Line); break;
    case LinePart::MenuText:
        Markdown = "**Menu**: the viewer shows these lines as its main menu; a number in a line leads to its section.";
        break;
    case LinePart::Comment:
    case LinePart::Delimiter:
    case LinePart::SectionText: break;
    }
    // A line inside a section but not itself section text, such as a comment, still gets the
    // section hover.
    if (Markdown.empty())
        if (const SectionPlace* Section = SectionAt(Outline, Line)) Markdown = SectionHover(Outline, *Section);
    if (Markdown.empty()) return nullptr;
    return HoverOf(std::move(Markdown));
}

}  // namespace orvex

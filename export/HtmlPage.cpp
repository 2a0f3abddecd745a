// The web page of a help file. The text comes in as UTF-8 glyphs, so nothing in it is a control
// character; the markup characters among them are escaped, so nothing in it is markup either.
#include "export/HtmlPage.h"

#include <algorithm>
#include <sstream>
#include <string_view>


#include "helpfile/HelpFileFormat.h"

namespace orvex {
namespace {

// The look: the text in 80 columns of a monospace font, as on the viewer's screen, narrowing on a
// phone, where 80 columns no longer fit: there prose flows as paragraphs to the screen's width and
// every other line keeps its columns, its block scrolling sideways; light or dark as the reader's
// system is set; print: a page per section, black on white with no background, which a printer
// may leave out.
constexpr std::string_view Style = R"(:root {
  color-scheme: light dark;
  --paper: #fbfbf7; --ink: #1c1c1a; --screen: #f1f1ea; --edge: #cfcfc4; --link: #0b52a6; --mark: #fff0a0;
}
@media (prefers-color-scheme: dark) {
  :root { --paper: #141413; --ink: #e6e6de; --screen: #1e1e1c; --edge: #3c3c38; --link: #8fb8f5; --mark: #4d4512; }
}
html { background: var(--paper); color: var(--ink); }
body {
  margin: 0 auto; padding: 1.5rem 1rem 3rem;
  max-width: calc(82ch + 2px);
  font: clamp(12px, calc((100vw - 2rem) / 50), 16px)/1.4 ui-monospace, "DejaVu Sans Mono", "Liberation Mono", monospace;
}
h1, h2 { font-size: 1em; margin: 1.5em 0 0.5em; }
h1 { margin-top: 0; padding: 0.2em 1ch; background: var(--ink); color: var(--paper); }
main h2 { display: flex; justify-content: space-between; border-bottom: 1px solid var(--edge); }
main h2 a { font-weight: normal; }
section:target h2 { background: var(--mark); }
a { color: var(--link); }
pre {
  box-sizing: border-box; width: calc(82ch + 2px); max-width: 100%;
  margin: 0; padding: 0.4em 1ch;
  font: inherit; line-height: normal;
  white-space: pre-wrap; overflow-wrap: anywhere;
  background: var(--screen); border: 1px solid var(--edge); border-radius: 3px;
}
.date { margin: 0 0 1em; }
.outline { list-style: none; margin: 0; padding: 0; }
.outline a { display: flex; gap: 2ch; padding: 0.1em 0; }
.outline .number { flex: 0 0 5ch; text-align: right; }
@media print {
  :root { --paper: #fff; --ink: #000; --screen: #fff; --edge: #fff; --link: #000; --mark: #fff; }
  body { max-width: none; padding: 0; font-size: 10pt; }
  main > section { break-before: page; }
  main h2 a { display: none; }
  pre { width: auto; padding: 0; border: 0; }
  h1 { background: none; color: var(--ink); border-bottom: 2px solid; padding: 0 0 0.2em; }
  h1, h2 { break-after: avoid; }
}
@media screen and (max-width: 639.98px) {
  pre { white-space: pre; overflow-x: auto; overflow-wrap: normal; }
  .prose { white-space: normal; overflow-wrap: anywhere; }
}
@page { margin: 1.5cm; }
)";

std::string Escaped(std::string_view Text) {
    std::string Page;
    Page.reserve(Text.size());
    for (std::size_t At = 0; At < Text.size();) {
        std::size_t Markup = At;
        while (Markup < Text.size() && Text[Markup] != '&' && Text[Markup] != '<' && Text[Markup] != '>' &&
               Text[Markup] != '"')
            ++Markup;
        Page.append(Text, At, Markup - At);
        if (Markup == Text.size()) break;
        switch (Text[Markup]) {
        case '&': Page += "&amp;"; break;
        case '<': Page += "&lt;"; break;
        case '>': Page += "&gt;"; break;
        default: Page += "&quot;"; break;
        }
        At = Markup + 1;
    }
    return Page;
}

// The shape of a line of glyphs: its leading blanks, its columns (each glyph takes one), and
// whether it reads as prose: no box drawing, no columns set apart by runs of blanks, no mark of a
// list item at its start, not indented as a block.
struct LineShape {
    int Indent = 0;
    int Columns = 0;
    bool Prose = false;
};

// A line this wide was filled by its author: the sentence goes on on the next line.
constexpr int FullLine = 48;
constexpr int MostProseIndent = 4;

bool StartsAListItem(std::string_view Text) {
    if (Text.starts_with("- ") || Text.starts_with("* ") || Text.starts_with("\u2022") || Text.starts_with("\u25BA"))
        return true;
    std::size_t Digits = 0;
    while (Digits < Text.size() && Text[Digits] >= '0' && Text[Digits] <= '9') ++Digits;
    return Digits > 0 && Digits + 1 < Text.size() && (Text[Digits] == '.' || Text[Digits] == ')') &&
           Text[Digits + 1] == ' ';
}

// Glyphs are UTF-8: each byte that is no continuation byte starts one column's character; box
// drawing and block elements (U+2500 to U+259F) begin E2 94 to E2 96.
LineShape ShapeOf(std::string_view Glyphs) {
    LineShape Shape;
    const std::size_t First = Glyphs.find_first_not_of(' ');
    if (First == std::string_view::npos) return Shape;
    Shape.Indent = static_cast<int>(First);
    const std::string_view Text = Glyphs.substr(First, Glyphs.find_last_not_of(' ') + 1 - First);
    bool Drawing = false;
    bool ColumnsApart = false;
    for (std::size_t At = 0; At < Glyphs.size(); ++At)
        if ((static_cast<std::uint8_t>(Glyphs[At]) & 0xC0) != 0x80) ++Shape.Columns;
    for (std::size_t At = 0; At + 1 < Text.size(); ++At)
        if (Text[At] == '\xE2' && Text[At + 1] >= '\x94' && Text[At + 1] <= '\x96') Drawing = true;
    // Two blanks may end a sentence; more, or two elsewhere, set columns apart.
    for (std::size_t Run = Text.find("  "); Run != std::string_view::npos; Run = Text.find("  ", Run + 1)) {
        const std::size_t RunEnd = Text.find_first_not_of(' ', Run);
        const char Before = Text[Run - 1];
        if (RunEnd - Run > 2 || (Before != '.' && Before != ':' && Before != '!' && Before != '?')) ColumnsApart = true;
        Run = RunEnd;
    }
    Shape.Prose = !Drawing && !ColumnsApart && Shape.Indent <= MostProseIndent && !StartsAListItem(Text);
    return Shape;
}

// A line of a block whose prose may flow on a phone: a paragraph is a span of lines that go on from
// one to the next, its line ends inside it, so that on a desktop it shows line for line as before.
void WriteFlowingLine(PageWriting& Page, const std::string& Glyphs) {
    std::ostream& Out = *Page.Out;
    const LineShape Shape = ShapeOf(Glyphs);
    if (Page.ProseOpen) {
        if (Shape.Prose && Page.ProseGoesOn && Shape.Indent <= Page.ProseIndent + MostProseIndent) {
            Out << '\n' << Escaped(Glyphs);
            Page.ProseIndent = Shape.Indent;
            Page.ProseGoesOn = Shape.Columns >= FullLine;
            return;
        }
        Out << "</span>\n";
        Page.ProseOpen = false;
    }
    if (Shape.Prose && Shape.Columns >= FullLine) {
        Out << "<span class=\"prose\">" << Escaped(Glyphs);
        Page.ProseOpen = true;
        Page.ProseIndent = Shape.Indent;
        Page.ProseGoesOn = true;
        return;
    }
    Out << Escaped(Glyphs) << '\n';
}

void EndFlowingBlock(PageWriting& Page) {
    if (Page.ProseOpen) *Page.Out << "</span>\n";
    Page.ProseOpen = false;
    *Page.Out << "</pre>\n";
}

// A line of the menu block: each number that stands as a menu entry's (at the line's start or set
// apart by two blanks, followed by a blank, "." or ")" or the end) and names a section links to it.
void WriteMenuLine(PageWriting& Page, const std::string& Glyphs) {
    std::ostream& Out = *Page.Out;
    std::size_t Written = 0;
    for (std::size_t At = 0; At < Glyphs.size(); ++At) {
        if (Glyphs[At] < '1' || Glyphs[At] > '9') continue;
        const bool Apart = At == Glyphs.find_first_not_of(' ') || (At >= 2 && Glyphs.compare(At - 2, 2, "  ") == 0);
        std::size_t End = At;
        while (End < Glyphs.size() && Glyphs[End] >= '0' && Glyphs[End] <= '9') ++End;
        const bool Ends = End == Glyphs.size() || Glyphs[End] == ' ' || Glyphs[End] == '.' || Glyphs[End] == ')';
        const std::string Digits = Glyphs.substr(At, End - At);
        if (Apart && Ends && Digits.size() <= 9 && std::stoll(Digits) <= Page.LastSection) {
            Out << Escaped(std::string_view(Glyphs).substr(Written, At - Written)) << "<a href=\"#"
                << SectionAnchor(std::stoll(Digits)) << "\">" << Digits << "</a>";
            Written = End;
        }
        At = End;
    }
    Out << Escaped(std::string_view(Glyphs).substr(Written)) << '\n';
}

std::string TitleShown(const PageWriting& Page) {
    ExportedHelpFile Named;
    Named.Name = Page.Name;
    Named.Title = Page.Title;
    return PageTitle(Named);
}

// The head, once the title is known: the first line after the title line tells it.
void WriteHead(PageWriting& Page) {
    if (Page.HeadWritten) return;
    Page.HeadWritten = true;
    std::ostream& Out = *Page.Out;
    const std::string Title = Escaped(TitleShown(Page));
    // An empty lang says that the language is unknown: the page claims none it was not given.
    Out << "<!DOCTYPE html>\n<html lang=\"" << Escaped(Page.Language) << "\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<meta name=\"color-scheme\" content=\"light dark\">\n"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
           "<title>"
        << Title << "</title>\n<style>\n"
        << Style << "</style>\n</head>\n<body>\n<header>\n<h1>" << Title << "</h1>\n<p class=\"date\">"
        << FileDateLabel << Escaped(Page.Date) << "</p>\n";
}

void WriteMenuStart(PageWriting& Page) {
    if (Page.MenuWritten) return;
    WriteHead(Page);
    if (Page.CoverOpen) EndFlowingBlock(Page);
    Page.CoverOpen = false;
    Page.MenuWritten = true;
    *Page.Out << "</header>\n<section id=\"menu\" aria-labelledby=\"menu-heading\">\n<h2 id=\"menu-heading\">Menu</h2>\n"
                 "<pre class=\"menu\">\n";
}

void EndMenu(PageWriting& Page) {
    WriteMenuStart(Page);
    if (!Page.MenuClosed) *Page.Out << "</pre>\n</section>\n";
    Page.MenuClosed = true;
}

void WriteSectionStart(PageWriting& Page, std::int64_t Number) {
    const std::string Anchor = SectionAnchor(Number);
    *Page.Out << "<section id=\"" << Anchor << "\" aria-labelledby=\"" << Anchor << "-heading\">\n<h2 id=\"" << Anchor
              << "-heading\"><span>Section " << Number << "</span> <a href=\"#contents\">Contents</a></h2>\n<pre>\n";
    Page.OpenSection = Number;
}

}  // namespace

std::string SectionAnchor(std::int64_t Number) { return "section-" + std::to_string(Number); }

bool IsLanguageTag(std::string_view Tag) {
    const auto IsLetter = [](char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); };
    const auto IsDigit = [](char C) { return C >= '0' && C <= '9'; };
    if (Tag.empty() || Tag.size() > 64) return false;
    bool First = true;
    for (std::size_t Start = 0; Start <= Tag.size();) {
        const std::size_t End = std::min(Tag.find('-', Start), Tag.size());
        const std::string_view Subtag = Tag.substr(Start, End - Start);
        if (Subtag.empty() || Subtag.size() > 8) return false;
        for (const char C : Subtag)
            if (!IsLetter(C) && !(IsDigit(C) && !First)) return false;
        // The language itself: two or three letters, five to eight, or "x" or "i" for the private
        // and the grandfathered tags.
        if (First && Subtag.size() == 1 && Subtag != "x" && Subtag != "i" && Subtag != "X" && Subtag != "I") return false;
        if (First && Subtag.size() == 4) return false;
        First = false;
        Start = End + 1;
    }
    return true;
}

void PageHeadLine(PageWriting& Page, LinePart Part, const std::string& Glyphs) {
    switch (Part) {
    case LinePart::DateLine: Page.Date = Glyphs; return;
    case LinePart::TitleLine:
        Page.HasTitle = true;
        Page.Title = Glyphs;
        return;
    case LinePart::CoverText:
        WriteHead(Page);
        if (!Page.CoverOpen) *Page.Out << "<pre class=\"cover\">\n";
        Page.CoverOpen = true;
        WriteFlowingLine(Page, Glyphs);
        return;
    case LinePart::MenuText:
        WriteMenuStart(Page);
        WriteMenuLine(Page, Glyphs);
        return;
    default: return;
    }
}

void PageOutlineEntry(PageWriting& Page, std::int64_t Number, const std::string& Heading) {
    if (!Page.OutlineOpen) {
        EndMenu(Page);
        Page.OutlineOpen = true;
        *Page.Out << "<nav id=\"contents\" aria-labelledby=\"contents-heading\">\n<h2 id=\"contents-heading\">Contents</h2>\n"
                     "<ol class=\"outline\">\n";
    }
    *Page.Out << "<li><a href=\"#" << SectionAnchor(Number) << "\"><span class=\"number\">" << Number
              << "</span> <span>" << Escaped(Heading) << "</span></a></li>\n";
}

void EndPageHead(PageWriting& Page) {
    if (Page.OutlineOpen) *Page.Out << "</ol>\n</nav>\n";
    else EndMenu(Page);
    *Page.Out << "<main>\n";
}

void PageSectionLine(PageWriting& Page, std::int64_t Block, const std::string& Glyphs) {
    if (Block > Page.LastSection) return;  // the text after the last section is none
    if (Page.OpenSection != Block) WriteSectionStart(Page, Block);
    WriteFlowingLine(Page, Glyphs);
}

void EndPageSection(PageWriting& Page, std::int64_t Number) {
    if (Page.OpenSection != Number) WriteSectionStart(Page, Number);
    EndFlowingBlock(Page);
    *Page.Out << "</section>\n";
    Page.OpenSection = 0;
}

void EndPage(PageWriting& Page) { *Page.Out << "</main>\n</body>\n</html>\n"; }

std::string HtmlPage(const ExportedHelpFile& Contents, std::string_view Language) {
    std::ostringstream Out;
    PageWriting Page{.Out = &Out, .Name = Contents.Name, .Language = std::string(Language)};
    if (!Contents.Sections.empty()) Page.LastSection = Contents.Sections.back().Number;
    PageHeadLine(Page, LinePart::DateLine, Contents.Date);
    if (Contents.HasTitle) PageHeadLine(Page, LinePart::TitleLine, Contents.Title);
    for (const std::string& Line : Contents.Cover) PageHeadLine(Page, LinePart::CoverText, Line);
    for (const std::string& Line : Contents.Menu) PageHeadLine(Page, LinePart::MenuText, Line);
    for (const ExportedSection& Section : Contents.Sections) PageOutlineEntry(Page, Section.Number, Section.Heading);
    EndPageHead(Page);
    for (const ExportedSection& Section : Contents.Sections) {
        for (const std::string& Line : Section.Lines) PageSectionLine(Page, Section.Number, Line);
        EndPageSection(Page, Section.Number);
    }
    EndPage(Page);
    return std::move(Out).str();
}

}  // namespace orvex

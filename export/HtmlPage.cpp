// The web page of a help file. The text comes in as UTF-8 glyphs, so nothing in it is a control
// character; the markup characters among them are escaped, so nothing in it is markup either.
#include "export/HtmlPage.h"

#include <string_view>

#include "helpfile/HelpFileFormat.h"

namespace orvex {
namespace {

// The look: the text in 80 columns of a monospace font, as on the viewer's screen, narrowing (and
// wrapping) on a phone; light or dark as the reader's system is set; print: a page per section,
// black on white with no background, which a printer may leave out.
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
@page { margin: 1.5cm; }
)";

void AppendEscaped(std::string& Page, std::string_view Text) {
    for (const char Character : Text) {
        switch (Character) {
        case '&': Page += "&amp;"; break;
        case '<': Page += "&lt;"; break;
        case '>': Page += "&gt;"; break;
        case '"': Page += "&quot;"; break;
        default: Page += Character; break;
        }
    }
}

// A block of lines, exactly as they stand. A reader of HTML drops the line break right after <pre>
// and draws no line after the last one, so an empty first or last line is kept.
void AppendLines(std::string& Page, std::string_view Class, const std::vector<std::string>& Lines) {
    Page += Class.empty() ? "<pre>\n" : "<pre class=\"" + std::string(Class) + "\">\n";
    for (const std::string& Line : Lines) {
        AppendEscaped(Page, Line);
        Page += '\n';
    }
    Page += "</pre>\n";
}

void AppendOutline(std::string& Page, const std::vector<ExportedSection>& Sections) {
    Page += "<nav id=\"contents\" aria-labelledby=\"contents-heading\">\n<h2 id=\"contents-heading\">Contents</h2>\n"
            "<ol class=\"outline\">\n";
    for (const ExportedSection& Section : Sections) {
        const std::string Number = std::to_string(Section.Number);
        Page += "<li><a href=\"#" + SectionAnchor(Section.Number) + "\"><span class=\"number\">" + Number +
                "</span> <span>";
        AppendEscaped(Page, Section.Heading);
        Page += "</span></a></li>\n";
    }
    Page += "</ol>\n</nav>\n";
}

void AppendSection(std::string& Page, const ExportedSection& Section) {
    const std::string Anchor = SectionAnchor(Section.Number);
    Page += "<section id=\"" + Anchor + "\" aria-labelledby=\"" + Anchor + "-heading\">\n<h2 id=\"" + Anchor +
            "-heading\"><span>Section " + std::to_string(Section.Number) +
            "</span> <a href=\"#contents\">Contents</a></h2>\n";
    AppendLines(Page, "", Section.Lines);
    Page += "</section>\n";
}

}  // namespace

std::string SectionAnchor(std::int64_t Number) { return "section-" + std::to_string(Number); }

std::string HtmlPage(const ExportedHelpFile& Contents) {
    std::string Page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta name=\"color-scheme\" content=\"light dark\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
        "<title>";
    const std::string Title = PageTitle(Contents);
    AppendEscaped(Page, Title);
    Page += "</title>\n<style>\n";
    Page += Style;
    Page += "</style>\n</head>\n<body>\n<header>\n<h1>";
    AppendEscaped(Page, Title);
    Page += "</h1>\n<p class=\"date\">";
    Page += FileDateLabel;
    AppendEscaped(Page, Contents.Date);
    Page += "</p>\n";
    if (!Contents.Cover.empty()) AppendLines(Page, "cover", Contents.Cover);
    Page += "</header>\n<section id=\"menu\" aria-labelledby=\"menu-heading\">\n<h2 id=\"menu-heading\">Menu</h2>\n";
    AppendLines(Page, "menu", Contents.Menu);
    Page += "</section>\n";
    if (!Contents.Sections.empty()) AppendOutline(Page, Contents.Sections);
    Page += "<main>\n";
    for (const ExportedSection& Section : Contents.Sections) AppendSection(Page, Section);
    Page += "</main>\n</body>\n</html>\n";
    return Page;
}

}  // namespace orvex

// A printer run as a PDF: the printed bytes laid out as a line printer lays them on paper, one
// PDF page per sheet (a form feed starts the next; a sheet that is full goes on to the next one),
// 80 columns at 12 characters and 6 lines an inch in DejaVu Sans Mono, embedded, as real text
// that can be searched and copied. Every byte shows as its code page 437 glyph and every
// character as itself, except CR, LF, form feed and tab, which lay out the page. Drawn with
// cairo, which only this folder includes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace orvex::platform {

struct PaperSize {
    double WidthPoints;
    double HeightPoints;
    bool operator==(const PaperSize&) const = default;
};

constexpr PaperSize A4Paper{595.2756, 841.8898};     // 210 x 297 mm
constexpr PaperSize LetterPaper{612.0, 792.0};       // 8.5 x 11 in

// Letter for the locale's paper of 216 x 279 mm (give or take 3 mm), A4 for every other.
PaperSize PaperFromMillimetres(int Width, int Height);
// The paper of the user's locale (LC_PAPER); A4 where the system cannot tell.
PaperSize LocalePaper();

// The file of DejaVu Sans Mono as fontconfig finds it; empty when the system has none.
std::string MonospaceFontFile();

struct PdfDocument;
struct PdfDocumentEnd {
    void operator()(PdfDocument* Document) const;
};
using PdfDocumentHandle = std::unique_ptr<PdfDocument, PdfDocumentEnd>;

// Starts a PDF written to the descriptor; nothing (and the status in Status) when the font is
// missing or the PDF cannot be started.
PdfDocumentHandle StartPdf(int Descriptor, PaperSize Paper, int& Status);
// Lays out more printed bytes, each the PC's byte.
void AddPrintedBytes(PdfDocument& Document, std::string_view Bytes);
// Lays out more printed text in UTF-8, as the printer device hands it over (the PC's bytes as
// their glyphs, with the characters a UTF-8 help file kept): a character cut by the end of the
// text waits for the rest; a byte that starts no character shows as its code page 437 glyph.
void AddPrintedText(PdfDocument& Document, std::string_view Text);
// Ends the last page and the document; the writer's exit status (PdfWritten when all is well),
// and the error of the first write that failed (0: none) where WriteError points.
int FinishPdf(PdfDocumentHandle Document, int* WriteError = nullptr);

// The PDF writer program: the run's text in UTF-8 from standard input, the PDF to standard
// output as it is made, on the locale's paper; --help and --version answered. It stops at the
// first write that fails, with the system's reason as its last line on standard error. Its exit
// status.
int RunPdfWriter(int ArgumentCount, const char* const* Arguments, std::string_view Version);

}  // namespace orvex::platform

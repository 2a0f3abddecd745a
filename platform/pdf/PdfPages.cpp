// Printed bytes laid out on PDF pages with cairo: a line of cells at a time, drawn as text in
// DejaVu Sans Mono (found with fontconfig, loaded with FreeType, embedded by cairo as a subset
// with the map back to Unicode that makes the text searchable).
#include "platform/pdf/PdfPages.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/Cp437.h"
#include "platform/DosFiles.h"
#include "platform/GlyphTable.h"
#include "platform/PdfStatus.h"

namespace orvex::platform {

namespace {

constexpr int Columns = 80;
constexpr double ColumnWidth = 72.0 / 12;  // 12 characters an inch
constexpr double LineHeight = 72.0 / 6;    // 6 lines an inch
constexpr double TopMargin = 36;           // half an inch above and below the lines
constexpr const char* FontFamily = "DejaVu Sans Mono";

// FreeType's face and library, freed when cairo lets go of the font face that uses them.
struct LoadedFont {
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
};

void FreeFont(void* Data) {
    auto* Font = static_cast<LoadedFont*>(Data);
    if (Font->Face) FT_Done_Face(Font->Face);
    if (Font->Library) FT_Done_FreeType(Font->Library);
    delete Font;
}

const cairo_user_data_key_t FontKey{};

// The font's measures, in ems.
struct FontMeasures {
    double Advance = 0.6;  // of every character
    double Ascent = 0.93;  // above the baseline, where box drawing characters reach
    double Height = 1.16;  // ascent and descent: box drawing characters span it
};

// The font face of DejaVu Sans Mono, or nothing.
cairo_font_face_t* LoadFont(FontMeasures& Measures) {
    const std::string File = MonospaceFontFile();
    if (File.empty()) return nullptr;
    auto* Font = new LoadedFont;
    if (FT_Init_FreeType(&Font->Library) != 0 || FT_New_Face(Font->Library, File.c_str(), 0, &Font->Face) != 0) {
        FreeFont(Font);
        return nullptr;
    }
    const double Em = Font->Face->units_per_EM;
    Measures.Advance = Font->Face->max_advance_width / Em;
    Measures.Ascent = Font->Face->ascender / Em;
    Measures.Height = (Font->Face->ascender - Font->Face->descender) / Em;
    cairo_font_face_t* Face = cairo_ft_font_face_create_for_ft_face(Font->Face, 0);
    if (cairo_font_face_set_user_data(Face, &FontKey, Font, FreeFont) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(Face);
        FreeFont(Font);
        return nullptr;
    }
    return Face;
}

}  // namespace

struct PdfDocument {
    int Descriptor = -1;
    int WriteError = 0;             // of the first write that failed; 0 while none did
    cairo_surface_t* Surface = nullptr;
    cairo_t* Context = nullptr;
    double Left = 0;                // the left edge of the 80 columns, centred on the sheet
    double Baseline = 0;            // of the first line, below the top margin
    int LinesPerPage = 0;
    std::u32string Cells;           // the line being printed
    std::string HeldText;           // the start of a UTF-8 character that the last block cut
    std::size_t Column = 0;
    int LineOnPage = 0;
};

namespace {

cairo_status_t WriteToDescriptor(void* Closure, const unsigned char* Data, unsigned int Length) {
    auto* Document = static_cast<PdfDocument*>(Closure);
    while (Length > 0) {
        const ssize_t Written = ::write(Document->Descriptor, Data, Length);
        if (Written < 0 && errno == EINTR) continue;
        if (Written <= 0) {
            if (Document->WriteError == 0) Document->WriteError = Written < 0 ? errno : EIO;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        Data += Written;
        Length -= static_cast<unsigned int>(Written);
    }
    return CAIRO_STATUS_SUCCESS;
}

// Draws the line's cells on the current line of the sheet; a blank line draws nothing, so a
// sheet that only feeds paper stays blank.
void DrawCells(PdfDocument& Document) {
    const auto Last = Document.Cells.find_last_not_of(U' ');
    if (Last == std::u32string::npos) return;
    std::string Text;
    for (std::size_t At = 0; At <= Last; ++At) AppendUtf8(Text, Document.Cells[At]);
    cairo_move_to(Document.Context, Document.Left, Document.Baseline + Document.LineOnPage * LineHeight);
    cairo_show_text(Document.Context, Text.c_str());
}

void NextSheet(PdfDocument& Document) {
    cairo_show_page(Document.Context);
    Document.LineOnPage = 0;
}

// The line is printed and the paper moves on one line; a full sheet goes on to the next.
void EndLine(PdfDocument& Document) {
    DrawCells(Document);
    Document.Cells.clear();
    Document.Column = 0;
    if (++Document.LineOnPage >= Document.LinesPerPage) NextSheet(Document);
}

void PutGlyph(PdfDocument& Document, char32_t Glyph) {
    if (Document.Column >= Columns) EndLine(Document);  // a long line goes on in the next one
    if (Document.Cells.size() <= Document.Column) Document.Cells.resize(Document.Column + 1, U' ');
    Document.Cells[Document.Column++] = Glyph;
}

}  // namespace

PaperSize PaperFromMillimetres(int Width, int Height) {
    return std::abs(Width - 216) <= 3 && std::abs(Height - 279) <= 3 ? LetterPaper : A4Paper;
}

std::string MonospaceFontFile() {
    FcConfig* Config = FcInitLoadConfigAndFonts();
    if (Config == nullptr) return {};
    FcPattern* Pattern = FcNameParse(reinterpret_cast<const FcChar8*>(FontFamily));
    FcConfigSubstitute(Config, Pattern, FcMatchPattern);
    FcDefaultSubstitute(Pattern);
    FcResult Result = FcResultNoMatch;
    FcPattern* Match = FcFontMatch(Config, Pattern, &Result);
    std::string File;
    FcChar8* Family = nullptr;
    FcChar8* Path = nullptr;
    // Fontconfig offers some other font when the family is missing; only the family will do.
    if (Match && FcPatternGetString(Match, FC_FAMILY, 0, &Family) == FcResultMatch &&
        std::string_view(reinterpret_cast<const char*>(Family)) == FontFamily &&
        FcPatternGetString(Match, FC_FILE, 0, &Path) == FcResultMatch)
        File = reinterpret_cast<const char*>(Path);
    if (Match) FcPatternDestroy(Match);
    FcPatternDestroy(Pattern);
    FcConfigDestroy(Config);
    return File;
}

void PdfDocumentEnd::operator()(PdfDocument* Document) const {
    if (Document->Context) cairo_destroy(Document->Context);
    if (Document->Surface) cairo_surface_destroy(Document->Surface);
    delete Document;
}

PdfDocumentHandle StartPdf(int Descriptor, PaperSize Paper, int& Status) {
    FontMeasures Measures;
    cairo_font_face_t* Font = LoadFont(Measures);
    if (Font == nullptr) {
        Status = PdfNoFont;
        return nullptr;
    }
    PdfDocumentHandle Document(new PdfDocument);
    Document->Descriptor = Descriptor;
    Document->Surface = cairo_pdf_surface_create_for_stream(WriteToDescriptor, Document.get(), Paper.WidthPoints,
                                                            Paper.HeightPoints);
    cairo_pdf_surface_set_metadata(Document->Surface, CAIRO_PDF_METADATA_CREATOR, "ORVEX");
    Document->Context = cairo_create(Document->Surface);
    cairo_set_font_face(Document->Context, Font);
    cairo_font_face_destroy(Font);  // the context holds it now
    // Each character exactly a column wide, and a line exactly as high as the characters that
    // draw boxes, so that their lines join from one line to the next.
    cairo_matrix_t Scale;
    cairo_matrix_init_scale(&Scale, ColumnWidth / Measures.Advance, LineHeight / Measures.Height);
    cairo_set_font_matrix(Document->Context, &Scale);
    cairo_set_source_rgb(Document->Context, 0, 0, 0);
    Document->Left = std::round((Paper.WidthPoints - Columns * ColumnWidth) / 2);
    Document->Baseline = TopMargin + LineHeight * Measures.Ascent / Measures.Height;
    Document->LinesPerPage = static_cast<int>((Paper.HeightPoints - 2 * TopMargin) / LineHeight);
    if (cairo_status(Document->Context) != CAIRO_STATUS_SUCCESS) {
        Status = PdfNotWritten;
        return nullptr;
    }
    Status = PdfWritten;
    return Document;
}

namespace {

// One printed character: CR, LF, form feed and tab lay out the page, every other shows.
void PutPrinted(PdfDocument& Document, char32_t Character) {
    switch (Character) {
    case U'\r':
        Document.Column = 0;  // what follows prints over the line
        break;
    case U'\n':
        EndLine(Document);
        break;
    case U'\f':
        // The sheet is ejected with what stands on its line; the next starts at its top.
        DrawCells(Document);
        Document.Cells.clear();
        NextSheet(Document);
        break;
    case U'\t':
        Document.Column = (Document.Column / 8 + 1) * 8;
        break;
    default:
        PutGlyph(Document, Character);
    }
}

void PutPrintedByte(PdfDocument& Document, std::uint8_t Byte) {
    const bool Layout = Byte == '\r' || Byte == '\n' || Byte == '\f' || Byte == '\t';
    PutPrinted(Document, Layout ? char32_t{Byte} : Cp437Glyph(Byte));
}

// The length of the UTF-8 character that the lead byte starts; 0 for a byte that starts none.
int Utf8Length(std::uint8_t Lead) {
    if (Lead >= 0xC2 && Lead <= 0xDF) return 2;
    if (Lead >= 0xE0 && Lead <= 0xEF) return 3;
    if (Lead >= 0xF0 && Lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

void AddPrintedBytes(PdfDocument& Document, std::string_view Bytes) {
    for (const char Byte : Bytes) PutPrintedByte(Document, static_cast<std::uint8_t>(Byte));
}

void AddPrintedText(PdfDocument& Document, std::string_view Text) {
    std::string& Held = Document.HeldText;
    Held.append(Text);
    std::size_t At = 0;
    while (At < Held.size()) {
        const auto Lead = static_cast<std::uint8_t>(Held[At]);
        const int Length = Lead < 0x80 ? 1 : Utf8Length(Lead);
        if (Length > 1 && Held.size() - At < static_cast<std::size_t>(Length)) break;  // the rest comes later
        char32_t Character = Length > 1 ? Lead & (0x7F >> Length) : Lead;
        bool Formed = Length > 0;
        for (int Next = 1; Formed && Next < Length; ++Next) {
            const auto Byte = static_cast<std::uint8_t>(Held[At + static_cast<std::size_t>(Next)]);
            Formed = (Byte & 0xC0) == 0x80;
            Character = Character << 6 | (Byte & 0x3F);
        }
        // A byte of no character (the PC's own bytes) and what is no printable character show
        // as the byte's code page 437 glyph.
        if (!Formed || (Length > 1 && (Character < 0xA0 || IsControlOrInvalid(Character)))) {
            PutPrintedByte(Document, Lead);
            ++At;
            continue;
        }
        if (Length == 1)
            PutPrintedByte(Document, Lead);
        else
            PutPrinted(Document, Character);
        At += static_cast<std::size_t>(Length);
    }
    Held.erase(0, At);
}

int FinishPdf(PdfDocumentHandle Document, int* WriteError) {
    // A character cut by the end of the run: its bytes show for themselves.
    AddPrintedBytes(*Document, std::exchange(Document->HeldText, {}));
    // The last sheet comes out when something stands on it (cairo leaves out a blank last page).
    DrawCells(*Document);
    cairo_destroy(Document->Context);
    Document->Context = nullptr;
    cairo_surface_finish(Document->Surface);
    if (WriteError) *WriteError = Document->WriteError;
    const bool Written = cairo_surface_status(Document->Surface) == CAIRO_STATUS_SUCCESS && Document->WriteError == 0;
    return Written ? PdfWritten : PdfNotWritten;
}

namespace {

constexpr std::string_view WriterUsage =
    "Usage: orvex-pdf < PRINTED > FILE.pdf\n"
    "Writes one printer run of the ORVEX help file viewers, the text a printer would get in UTF-8\n"
    "(CR LF, form feeds; a byte that is no UTF-8 taken as code page 437), as a PDF: a page for\n"
    "each sheet, 80 columns in DejaVu Sans Mono, on the paper of the locale (LC_PAPER: Letter or\n"
    "A4). The viewers run it for a printer device whose name ends in .pdf (ORVEX_PRINTER=NAME.pdf).\n"
    "\n"
    "  -h, --help     this text\n"
    "  -V, --version  the version\n"
    "\n"
    "Exit status: 0 written; 2 an unknown argument; 3 no DejaVu Sans Mono font; 4 the PDF could\n"
    "not be written (the reason on standard error); 5 standard output is a terminal.\n";

void SayOnStandardError(const std::string& Line) {
    const std::string Text = "orvex-pdf: " + Line + "\n";
    [[maybe_unused]] const ssize_t Ignored = ::write(STDERR_FILENO, Text.data(), Text.size());
}

}  // namespace

int RunPdfWriter(int ArgumentCount, const char* const* Arguments, std::string_view Version) {
    for (int At = 1; At < ArgumentCount; ++At) {
        const std::string_view Argument = Arguments[At];
        if (Argument == "--help" || Argument == "-h") {
            std::fwrite(WriterUsage.data(), 1, WriterUsage.size(), stdout);
            return std::fflush(stdout) == 0 ? PdfWritten : PdfNotWritten;
        }
        if (Argument == "--version" || Argument == "-V") {
            std::printf("orvex-pdf (ORVEX) %.*s\n", static_cast<int>(Version.size()), Version.data());
            return std::fflush(stdout) == 0 ? PdfWritten : PdfNotWritten;
        }
        SayOnStandardError("unknown argument '" + std::string(Argument) + "' (try --help)");
        return PdfUsage;
    }
    if (::isatty(STDOUT_FILENO)) {
        SayOnStandardError("standard output is a terminal: give it a file (orvex-pdf < PRINTED > FILE.pdf)");
        return PdfOutputIsTerminal;
    }
    // A file-size limit is a failed write told with its reason, not the end of the program.
    std::signal(SIGXFSZ, SIG_IGN);
    int Status = PdfWritten;
    PdfDocumentHandle Document = StartPdf(STDOUT_FILENO, LocalePaper(), Status);
    if (!Document) {
        SayOnStandardError(PdfWriterFault(Status));
        return Status;
    }
    std::array<char, 65536> Block{};
    // Pages go out as they are made: the first write that fails ends the run, and the device
    // that feeds it sees its end at once.
    while (Document->WriteError == 0) {
        const ssize_t Count = ::read(STDIN_FILENO, Block.data(), Block.size());
        if (Count < 0 && errno == EINTR) continue;
        if (Count <= 0) break;  // the run's end; a read error ends it too, with what came so far
        AddPrintedText(*Document, std::string_view(Block.data(), static_cast<std::size_t>(Count)));
    }
    int Error = Document->WriteError;
    Status = Error != 0 ? PdfNotWritten : FinishPdf(std::move(Document), &Error);
    if (Status != PdfWritten)
        SayOnStandardError(Error != 0 ? SystemReason(Error) : PdfWriterFault(Status));
    return Status;
}

}  // namespace orvex::platform

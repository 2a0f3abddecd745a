// The PDF of a printer run: a font that holds every code page 437 glyph, the paper of the locale,
// one page per printed sheet, and the text of the printed stream in UTF-8, read back with the
// PDF tools a user has (pdfinfo, pdftotext).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "state/BuildConfiguration.h"
#include "state/Version.h"
#include "platform/Capabilities.h"
#include "platform/Cp437.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/pdf/PdfPages.h"
#include "platform/PdfStatus.h"
#include "shell/Viewer.h"
#include "tests/unit/FilesTestDirectory.h"

namespace orvex::platform {
namespace {

namespace fs = std::filesystem;

std::string CommandOutput(const std::string& Command) {
    std::string Output;
    FILE* Pipe = ::popen(Command.c_str(), "r");
    if (Pipe == nullptr) return Output;
    char Block[4096];
    for (std::size_t Count; (Count = std::fread(Block, 1, sizeof Block, Pipe)) > 0;) Output.append(Block, Count);
    ::pclose(Pipe);
    return Output;
}

// Writes the printed bytes as a PDF; the writer's status.
int MakePdf(std::string_view Printed, const fs::path& File, PaperSize Paper = A4Paper) {
    const int Descriptor = ::open(File.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int Status = -1;
    PdfDocumentHandle Document = StartPdf(Descriptor, Paper, Status);
    if (Document) {
        AddPrintedBytes(*Document, Printed);
        Status = FinishPdf(std::move(Document));
    }
    ::close(Descriptor);
    return Status;
}

int PageCount(const fs::path& File) {
    const std::string Info = CommandOutput("pdfinfo '" + File.string() + "'");
    const auto At = Info.find("Pages:");
    return At == std::string::npos ? -1 : std::atoi(Info.c_str() + At + 6);
}

// The text of each page, its whitespace runs as single blanks; a blank last page left out.
std::vector<std::string> PageTexts(const std::string& Text) {
    std::vector<std::string> Pages(1);
    bool Blank = false;
    for (const char Character : Text) {
        if (Character == '\f') {
            Pages.emplace_back();
            Blank = false;
        } else if (Character == ' ' || Character == '\t' || Character == '\r' || Character == '\n') {
            Blank = !Pages.back().empty();
        } else {
            if (Blank) Pages.back() += ' ';
            Blank = false;
            Pages.back() += Character;
        }
    }
    if (Pages.back().empty()) Pages.pop_back();
    return Pages;
}

std::string PdfText(const fs::path& File) { return CommandOutput("pdftotext -layout '" + File.string() + "' -"); }

TEST(PdfFont, HoldsEveryCodePage437Glyph) {
    const std::string File = MonospaceFontFile();
    ASSERT_FALSE(File.empty()) << "no DejaVu Sans Mono";
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&Library), 0);
    ASSERT_EQ(FT_New_Face(Library, File.c_str(), 0, &Face), 0) << File;
    for (int Byte = 0; Byte < 256; ++Byte) {
        const char32_t Glyph = Cp437Glyph(static_cast<std::uint8_t>(Byte));
        EXPECT_NE(FT_Get_Char_Index(Face, Glyph), 0u) << "byte " << Byte << ", U+" << std::hex << static_cast<std::uint32_t>(Glyph);
    }
    FT_Done_Face(Face);
    FT_Done_FreeType(Library);
}

TEST(PdfPaper, LetterOrA4FromTheLocalesMillimetres) {
    EXPECT_EQ(PaperFromMillimetres(210, 297), A4Paper);
    EXPECT_EQ(PaperFromMillimetres(216, 279), LetterPaper);
    EXPECT_EQ(PaperFromMillimetres(215, 280), LetterPaper);
    EXPECT_EQ(PaperFromMillimetres(0, 0), A4Paper);  // a locale that tells nothing
}

// The PDF writer takes the paper of the user's locale: C's is A4; a US locale, made for the
// test with localedef (which leaves the system alone), gives Letter where the C library keeps the
// paper in the locale, and A4 elsewhere.
TEST(PdfPaper, TheWriterTakesTheUsersLocale) {
    FilesTestDirectory Locales;
    const std::string Made = CommandOutput("localedef -i en_US -f UTF-8 '" + (Locales.Path / "en_US.UTF-8").string() +
                                           "' 2>&1 && echo made");
    ASSERT_NE(Made.find("made"), std::string::npos) << Made;
    for (const auto& [Environment, Size] : {std::pair{std::string("LC_ALL=C.UTF-8"), "(A4)"},
                                            std::pair{"LC_ALL=en_US.UTF-8 LOCPATH='" + Locales.Name() + "'",
                                                      ORVEX_HAVE_LOCALE_PAPER ? "(letter)" : "(A4)"}}) {
        const std::string File = (Locales.Path / "paper.pdf").string();
        CommandOutput("printf 'text\\r\\n' | env " + Environment + " '" ORVEX_PDF_WRITER "' > '" + File + "'");
        EXPECT_NE(CommandOutput("pdfinfo '" + File + "'").find(Size), std::string::npos) << Environment;
    }
}

// All sections of the demo help file printed: as many pages as the stream has form feeds, and
// each page's text is the text of its sheet in the stream, converted to UTF-8.
TEST(PdfOfARun, KombixAllSectionsPageForPageAsTheStream) {
    HeadlessSetup Setup{.Directory = std::string(ORVEX_SOURCE_DIR) + "/examples"};
    ScriptKeys(Setup, "pa n q");
    const HeadlessResult Run = RunHeadless([] { RunViewer(KombixConfiguration); }, Setup);
    ASSERT_EQ(Run.ExitStatus, ExitQuit);
    const std::string Printed = Run.Printer;
    const auto FormFeeds = std::count(Printed.begin(), Printed.end(), '\f');
    ASSERT_GT(FormFeeds, 5);
    ASSERT_NE(Printed.find('\xba'), std::string::npos) << "the demo's box is not printed";

    FilesTestDirectory Directory;
    const fs::path File = Directory.Path / "KOMBIX.pdf";
    ASSERT_EQ(MakePdf(Printed, File), PdfWritten);
    EXPECT_EQ(PageCount(File), FormFeeds);
    const auto Expected = PageTexts(PrintedUtf8(Printed));
    const auto Got = PageTexts(PdfText(File));
    ASSERT_EQ(Got.size(), Expected.size());
    for (std::size_t Page = 0; Page < Got.size(); ++Page) EXPECT_EQ(Got[Page], Expected[Page]) << "page " << Page + 1;
    bool BoxFound = false;
    for (const std::string& Page : Got) BoxFound = BoxFound || Page.find("║ ORVEX help file ║") != std::string::npos;
    EXPECT_TRUE(BoxFound) << "the demo's box is not in the text";
}

// A sheet holds 64 lines on A4 and 60 on Letter: the 70 lines below run on to a second sheet. A
// line over 80 columns goes on in the next line, and the blank line after the last form feed
// makes no page.
TEST(PdfOfARun, FullSheetsGoOnAndLongLinesWrap) {
    std::string Printed;
    for (int Line = 1; Line <= 70; ++Line) Printed += "LINE " + std::to_string(Line) + "\r\n";
    Printed += std::string(100, 'x') + "\r\n\f\r\n";

    FilesTestDirectory Directory;
    for (const auto& [Paper, FirstOnSecondSheet] : {std::pair{A4Paper, "LINE 65"}, std::pair{LetterPaper, "LINE 61"}}) {
        const fs::path File = Directory.Path / "sheets.pdf";
        ASSERT_EQ(MakePdf(Printed, File, Paper), PdfWritten);
        EXPECT_EQ(PageCount(File), 2);
        const auto Pages = PageTexts(PdfText(File));
        ASSERT_EQ(Pages.size(), 2u);
        EXPECT_EQ(Pages[1].substr(0, 7), FirstOnSecondSheet);
        EXPECT_NE(Pages[1].find(" " + std::string(80, 'x') + " " + std::string(20, 'x')), std::string::npos)
            << Pages[1];
    }
}

TEST(PdfOfARun, AFileThatCannotBeWrittenIsTold) {
    const int Full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(Full, 0);
    int Status = -1;
    PdfDocumentHandle Document = StartPdf(Full, A4Paper, Status);
    ASSERT_TRUE(Document);
    AddPrintedBytes(*Document, "text\r\n\f");
    EXPECT_EQ(FinishPdf(std::move(Document)), PdfNotWritten);
    ::close(Full);
}

// The device hands the writer UTF-8: the PC's bytes as their glyphs and the characters a UTF-8
// help file kept in its stand-ins' places, also when a block ends inside a character; a byte that
// starts no character prints as its own glyph.
TEST(PdfOfARun, PrintedTextKeepsTheCharactersOfAUtf8HelpFile) {
    const std::string Text = PrintedUtf8("\xfeQuoted\xfe \xc4 \xfe 5\xfe\r\n\xfe\r\n\f",
                                         U"\x201c\0\0\0\0\0\0\x201d\0\0\0\x20ac\0\0\x2026\0\0\0\0\0\0");
    FilesTestDirectory Directory;
    for (std::size_t Cut = 0; Cut <= 3; ++Cut) {
        SCOPED_TRACE("cut after " + std::to_string(Cut) + " bytes");
        const fs::path File = Directory.Path / "today.pdf";
        const int Descriptor = ::open(File.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int Status = -1;
        PdfDocumentHandle Document = StartPdf(Descriptor, A4Paper, Status);
        ASSERT_TRUE(Document);
        AddPrintedText(*Document, std::string_view(Text).substr(0, Cut));
        AddPrintedText(*Document, std::string_view(Text).substr(Cut));
        AddPrintedText(*Document, "\xc9\xcd");
        ASSERT_EQ(FinishPdf(std::move(Document)), PdfWritten);
        ::close(Descriptor);
        const auto Pages = PageTexts(PdfText(File));
        ASSERT_EQ(Pages.size(), 2u);
        EXPECT_EQ(Pages[0], "\u201cQuoted\u201d \u2500 \u20ac 5\u2026 \u25a0");
        EXPECT_EQ(Pages[1], "\u2554\u2550");
    }
}

// The writer as a Unix program: it answers --help and --version on standard output, refuses an
// argument it does not know and a terminal as its output, and stops at a write that fails, with
// the system's reason as its last line on standard error; each with its own status.
TEST(PdfWriterProgram, AnswersAndRefusals) {
    const int Terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(Terminal, 0);
    ASSERT_EQ(::grantpt(Terminal), 0);
    ASSERT_EQ(::unlockpt(Terminal), 0);
    const std::string TerminalName = ::ptsname(Terminal);
    struct Case {
        std::string Arguments;
        int Status;
        std::string Output;  // the start of standard output, then of standard error
    };
    const Case Cases[] = {
        {"--help", PdfWritten, "Usage: orvex-pdf < PRINTED > FILE.pdf\n"},
        {"-h", PdfWritten, "Usage: orvex-pdf"},
        {"--version", PdfWritten, "orvex-pdf (ORVEX) " ORVEX_VERSION "\n"},
        {"--pages", PdfUsage, "orvex-pdf: unknown argument '--pages' (try --help)\n"},
        {"< /dev/null > " + TerminalName, PdfOutputIsTerminal, "orvex-pdf: standard output is a terminal"},
        {"< /dev/null > /dev/full", PdfNotWritten, "orvex-pdf: No space left on device\n"},
    };
    for (const Case& Each : Cases) {
        const std::string Answer =
            CommandOutput("'" ORVEX_PDF_WRITER "' 2>&1 " + Each.Arguments + "; echo \"status $?\"");
        EXPECT_EQ(Answer.substr(0, Each.Output.size()), Each.Output) << Each.Arguments;
        EXPECT_NE(Answer.find("status " + std::to_string(Each.Status) + "\n"), std::string::npos)
            << Each.Arguments << ": " << Answer;
    }
    ::close(Terminal);
}

}  // namespace
}  // namespace orvex::platform

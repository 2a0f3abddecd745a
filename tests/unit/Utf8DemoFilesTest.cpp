// A help file written in UTF-8 shows and prints as the same text in code page 437: each demo help
// file, converted to UTF-8 with the glyph table (with and without a byte-order mark), is walked
// through the whole viewer, every section on the screen and all on the printer, and every screen
// at every key wait and every printed byte must equal those of the original. hlpexport, reading
// through the same line gathering, makes the same documents of both. A file with characters that
// code page 437 lacks shows and prints them where the output speaks Unicode, at the cells and
// columns of the stand-in, and keeps the stand-in's byte everywhere else.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "FilesTestDirectory.h"
#include "export/ExportCommand.h"
#include "platform/Cp437.h"
#include "platform/Pc.h"
#include "platform/PrinterDevice.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/terminal/CellGlyphs.h"
#include "shell/Viewer.h"
#include "state/BuildConfiguration.h"
#include "state/ViewerState.h"

namespace orvex {
namespace {

std::string Utf8Of(char32_t Character) {
    std::string Bytes;
    if (Character < 0x800) {
        Bytes += static_cast<char>(0xC0 | (Character >> 6));
    } else {
        Bytes += static_cast<char>(0xE0 | (Character >> 12));
        Bytes += static_cast<char>(0x80 | ((Character >> 6) & 0x3F));
    }
    Bytes += static_cast<char>(0x80 | (Character & 0x3F));
    return Bytes;
}

// Bytes from 128 up become the UTF-8 of their glyphs (all below U+10000); the rest stay.
std::string ConvertedToUtf8(const std::string& Cp437, bool ByteOrderMark) {
    std::string Utf8 = ByteOrderMark ? "\xef\xbb\xbf" : "";
    for (const char Byte : Cp437) {
        const auto Code = static_cast<std::uint8_t>(Byte);
        Utf8 += Code < 0x80 ? std::string(1, Byte) : Utf8Of(platform::Cp437Glyph(Code));
    }
    return Utf8;
}

// The screen at one key wait: every cell's byte and attribute, and the cursor.
std::string Snapshot() {
    std::string Cells;
    for (int Row = 0; Row < platform::ScreenRows; ++Row)
        for (const platform::Cell& Each : platform::RowAt(platform::Machine.Screen, Row)) {
            Cells += static_cast<char>(Each.Byte);
            Cells += static_cast<char>(Each.Attribute);
        }
    return Cells + std::to_string(platform::Machine.Screen.CursorRow) + "," +
           std::to_string(platform::Machine.Screen.CursorColumn);
}

// The screen at one key wait as a terminal in a UTF-8 locale shows it, a line per row.
std::string ShownInUtf8() {
    std::string Text;
    for (int Row = 0; Row < platform::ScreenRows; ++Row) {
        for (const platform::Cell& Each : platform::RowAt(platform::Machine.Screen, Row))
            platform::AppendUtf8(Text, platform::CellGlyph(platform::GlyphsFor(true), Each));
        Text += '\n';
    }
    return Text;
}

struct Walk {
    std::vector<std::string> Screens;  // at every key wait
    std::vector<std::string> Shown;    // the same screens on a UTF-8 terminal
    std::string Console;
    std::string Printer;
    int Status = -1;
    int SectionsAsked = 0;
    bool Printed = false;  // the file allows printing
};

// Answers every prompt from what the cursor's row shows; at the menu: each section in turn on the
// screen, then all sections, then (where printing is allowed) all sections and section 1 on the
// printer, then Q.
Walk WalkTheViewer(const BuildConfiguration& Program, const std::string& Directory,
                   platform::PrinterDevice* Device = nullptr) {
    Walk Done;
    std::vector<std::string> Menu;  // the menu answers still to give, made at the first menu
    bool MenuMade = false;
    platform::HeadlessSetup Setup{.Directory = Directory, .Device = Device};
    Setup.OnWait = [&](int Wait) {
        Done.Screens.push_back(Snapshot());
        Done.Shown.push_back(ShownInUtf8());
        const std::string Row = platform::ScreenRowText(platform::Machine.Screen.CursorRow);
        auto Shows = [&](const char* Text) { return Row.find(Text) != std::string::npos; };
        if (Wait > 2000) return;  // no key: the run ends
        std::string Keys;
        if (Shows("ENTER A MENU OPTION")) {
            if (!MenuMade) {
                MenuMade = true;
                for (int Section = 1; Section < State.SectionCount; ++Section) Menu.push_back(std::to_string(Section));
                Done.SectionsAsked = State.SectionCount - 1;
                Done.Printed = State.PrintAllowed;
                Menu.push_back("A");
                if (State.PrintAllowed) Menu.insert(Menu.end(), {"P", "A", "P", "1"});
                Menu.push_back("Q");
                // Over nine sections the answer is a typed line.
                if (State.SectionCount > 10)
                    for (std::string& Answer : Menu) Answer += '\r';
            }
            Keys = Menu.empty() ? "Q" : Menu.front();
            if (!Menu.empty()) Menu.erase(Menu.begin());
        } else if (Shows("(Y/N)?")) {
            Keys = "Y";
        } else {
            Keys = " ";  // [MORE], [ANY KEY], the printer's ready prompts
        }
        for (const char Key : Keys) platform::Machine.TypeAhead.push_back(static_cast<std::uint8_t>(Key));
    };
    const platform::HeadlessResult Run = platform::RunHeadless([&] { RunViewer(Program); }, std::move(Setup));
    Done.Status = Run.ExitStatus;
    Done.Console = Run.Console;
    Done.Printer = Run.Printer;
    return Done;
}

std::string Slurp(const std::filesystem::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), {}};
}

TEST(Utf8DemoFiles, ShowAndPrintAsTheirCodePage437Originals) {
    const struct {
        const char* File;
        const BuildConfiguration& Program;
    } Demos[] = {{"KOMBIX.HLP", KombixConfiguration},
                 {"PLIVANT.HLP", PlivantConfiguration},
                 {"MAINHELP.HLP", GeneralConfiguration}};
    for (const auto& Demo : Demos) {
        SCOPED_TRACE(Demo.File);
        const std::string Original = Slurp(std::filesystem::path(ORVEX_SOURCE_DIR) / "examples" / Demo.File);
        FilesTestDirectory Dir;
        Dir.Write(Demo.File, Original);
        const Walk Expected = WalkTheViewer(Demo.Program, Dir.Name());
        ASSERT_EQ(Expected.Status, platform::ExitQuit);
        ASSERT_GT(Expected.SectionsAsked, 0);
        ASSERT_EQ(Expected.Printer.empty(), !Expected.Printed);
        for (const bool ByteOrderMark : {false, true}) {
            SCOPED_TRACE(ByteOrderMark ? "with a byte-order mark" : "without a byte-order mark");
            const std::string Utf8 = ConvertedToUtf8(Original, ByteOrderMark);
            Dir.Write(Demo.File, Utf8);
            const Walk Walked = WalkTheViewer(Demo.Program, Dir.Name());
            EXPECT_EQ(Walked.Status, Expected.Status);
            EXPECT_EQ(Walked.SectionsAsked, Expected.SectionsAsked);
            ASSERT_EQ(Walked.Screens.size(), Expected.Screens.size());
            for (std::size_t Wait = 0; Wait < Walked.Screens.size(); ++Wait)
                ASSERT_EQ(Walked.Screens[Wait], Expected.Screens[Wait]) << "at key wait " << Wait + 1;
            EXPECT_EQ(Walked.Printer, Expected.Printer);
        }
    }
}

std::string Replaced(std::string Text, const std::string& From, const std::string& To) {
    for (std::size_t At = 0; (At = Text.find(From, At)) != std::string::npos; At += To.size()) Text.replace(At, From.size(), To);
    return Text;
}

// A help file from today's editor: curly quotes, dashes, the euro sign, the ellipsis and oe in the
// date line, the title, the menu, the sections and the cover text; an emoji (two columns wide) and
// a combining accent keep the stand-in.
const std::string Today =
    "Rev \u2013 3\r\n"
    "3\r\n"
    "PRINTOK\r\n"
    "TITLE: \u201cK\u0153ln\u201d Guide\r\n"
    "Cover \u2018text\u2019 \u2026\r\n"
    "~\r\n"
    " 1 \u201cPrices\u201d in \u20ac\r\n"
    " 2 Caf\u00e9 \u2014 \U0001F600 e\u0301\r\n"
    "~\r\n"
    "\u201cQuoted\u201d \u2014 \u20ac 5\u2026\r\n"
    "~\r\n"
    "\u2039angle\u203a \U0001F600 \u0153uvre\r\n"
    "~\r\n";

// The characters of Today that keep their own code point.
const char* const KeptInToday[] = {"\u2013", "\u201c", "\u201d", "\u2018", "\u2019", "\u2026",
                                   "\u0153", "\u20ac", "\u2014", "\u2039", "\u203a"};

// Today with each kept character written as the stand-in's own glyph.
std::string WithStandIns(std::string Text) {
    for (const char* Kept : KeptInToday) Text = Replaced(std::move(Text), Kept, "\u25a0");
    return Text;
}

TEST(Utf8HelpFile, CharactersWithoutACp437ByteKeepTheirCodePoints) {
    FilesTestDirectory Dir;
    Dir.Write("KOMBIX.HLP", WithStandIns(Today));
    const Walk Expected = WalkTheViewer(KombixConfiguration, Dir.Name());
    ASSERT_EQ(Expected.Status, platform::ExitQuit);
    ASSERT_TRUE(Expected.Printed);

    Dir.Write("KOMBIX.HLP", Today);
    platform::PrinterDevice Utf8Printer{.Setting = "PRN.TXT", .Directory = Dir.Name(),
                                        .Characters = platform::PrinterCharacters::Utf8};
    const Walk Walked = WalkTheViewer(KombixConfiguration, Dir.Name(), &Utf8Printer);
    EXPECT_EQ(Walked.Status, Expected.Status);
    // The PC's bytes are the stand-in's: every screen of the model, console and printer byte.
    ASSERT_EQ(Walked.Screens.size(), Expected.Screens.size());
    for (std::size_t Wait = 0; Wait < Walked.Screens.size(); ++Wait)
        ASSERT_EQ(Walked.Screens[Wait], Expected.Screens[Wait]) << "at key wait " << Wait + 1;
    EXPECT_EQ(Walked.Console, Expected.Console);
    EXPECT_EQ(Walked.Printer, Expected.Printer);

    // A UTF-8 terminal shows the characters in the stand-ins' cells: nothing else differs.
    std::string AllShown;
    for (std::size_t Wait = 0; Wait < Walked.Shown.size(); ++Wait) {
        EXPECT_EQ(WithStandIns(Walked.Shown[Wait]), Expected.Shown[Wait]) << "at key wait " << Wait + 1;
        AllShown += Walked.Shown[Wait];
    }
    for (const char* Line : {"Text file date: Rev \u2013 3", " 1 \u201cPrices\u201d in \u20ac",
                             " 2 Caf\u00e9 \u2014 \u25a0 e\u25a0", "\u201cQuoted\u201d \u2014 \u20ac 5\u2026",
                             "\u2039angle\u203a \u25a0 \u0153uvre"})
        EXPECT_NE(AllShown.find(Line), std::string::npos) << Line;

    // The UTF-8 printer: the PC's bytes as UTF-8, with each kept character in its stand-in's place.
    const std::string Printed = Slurp(Dir.Path / "PRN.TXT");
    EXPECT_EQ(WithStandIns(Printed), platform::PrintedUtf8(Expected.Printer));
    for (const char* Line : {"\u201cK\u0153ln\u201d Guide (Rev \u2013 3) -- Page", "Cover \u2018text\u2019 \u2026",
                             "\u201cQuoted\u201d \u2014 \u20ac 5\u2026"})
        EXPECT_NE(Printed.find(Line), std::string::npos) << Line;

    // A PDF printer: the first run (all sections) holds them as searchable text.
    platform::PrinterDevice PdfPrinter{.Setting = "OUT.pdf", .Directory = Dir.Name(), .PdfWriter = ORVEX_PDF_WRITER};
    EXPECT_EQ(WalkTheViewer(KombixConfiguration, Dir.Name(), &PdfPrinter).Status, platform::ExitQuit);
    std::string PdfText;
    if (FILE* Pipe = ::popen(("pdftotext '" + (Dir.Path / "OUT.pdf").string() + "' -").c_str(), "r")) {
        char Block[4096];
        for (std::size_t Count; (Count = std::fread(Block, 1, sizeof Block, Pipe)) > 0;) PdfText.append(Block, Count);
        ::pclose(Pipe);
    }
    EXPECT_NE(PdfText.find("\u201cQuoted\u201d \u2014 \u20ac 5\u2026"), std::string::npos) << PdfText;
}

// The documents hlpexport writes of a file, and what it says on standard error.
std::string Exported(const std::string& Path) {
    std::string All;
    for (const char* Format : {"html", "text"}) {
        std::ostringstream Out;
        std::ostringstream Err;
        EXPECT_EQ(RunExportCommand({"--format", Format, Path}, ExportSetting{"9.9"}, Out, Err), ExportDone);
        All += Out.str() + Err.str();
    }
    return All;
}

TEST(Utf8DemoFiles, ExportAsTheirCodePage437Originals) {
    for (const char* Demo : {"KOMBIX.HLP", "PLIVANT.HLP", "MAINHELP.HLP"}) {
        SCOPED_TRACE(Demo);
        const std::string Original = Slurp(std::filesystem::path(ORVEX_SOURCE_DIR) / "examples" / Demo);
        FilesTestDirectory Dir;
        const std::string Path = Dir.Name() + "/" + Demo;
        Dir.Write(Demo, Original);
        const std::string Expected = Exported(Path);
        for (const bool ByteOrderMark : {false, true}) {
            Dir.Write(Demo, ConvertedToUtf8(Original, ByteOrderMark));
            EXPECT_EQ(Exported(Path), Expected) << (ByteOrderMark ? "with" : "without") << " a byte-order mark";
        }
    }
}

}  // namespace
}  // namespace orvex

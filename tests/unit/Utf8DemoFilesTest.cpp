// A help file written in UTF-8 shows and prints as the same text in code page 437: each demo help
// file, converted to UTF-8 with the glyph table (with and without a byte-order mark), is walked
// through the whole viewer, every section on the screen and all on the printer, and every screen
// at every key wait and every printed byte must equal those of the original. hlpexport, reading
// through the same line gathering, makes the same documents of both.
#include <gtest/gtest.h>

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
#include "platform/headless/HeadlessHost.h"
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

struct Walk {
    std::vector<std::string> Screens;  // at every key wait
    std::string Printer;
    int Status = -1;
    int SectionsAsked = 0;
    bool Printed = false;  // the file allows printing
};

// Answers every prompt from what the cursor's row shows; at the menu: each section in turn on the
// screen, then all sections, then (where printing is allowed) all sections and section 1 on the
// printer, then Q.
Walk WalkTheViewer(const BuildConfiguration& Program, const std::string& Directory) {
    Walk Done;
    std::vector<std::string> Menu;  // the menu answers still to give, made at the first menu
    bool MenuMade = false;
    platform::HeadlessSetup Setup{.Directory = Directory};
    Setup.OnWait = [&](int Wait) {
        Done.Screens.push_back(Snapshot());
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

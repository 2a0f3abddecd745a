// How a help file's bytes are read: code page 437 files that must never be taken for UTF-8 (their
// lines come back byte for byte), and UTF-8 files that must be (their characters come back as
// code page 437 bytes), read both by the viewer's file reading and by the checker's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "FilesTestDirectory.h"
#include "check/HelpFileLines.h"
#include "platform/headless/HeadlessHost.h"
#include "textio/LineGathering.h"
#include "textio/Termination.h"
#include "textio/TextEncoding.h"
#include "textio/TextFiles.h"

namespace orvex {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

constexpr auto Here = static_cast<CodeLocation>(0x0B21);
constexpr EndOfFileTarget Target = 3;

// The lines the viewer's file reading gives, to the end of the file.
Lines ReadByTheViewer(const std::string& Bytes) {
    FilesTestDirectory Dir;
    Dir.Write("T.HLP", Bytes);
    Lines Read;
    bool EndReached = false;
    const int Status = platform::RunHeadless(
        [&] {
            StartServices();
            SetEndOfFileTarget(1, Target);
            try {
                OpenFile("T.HLP", 1, Here);
                for (std::string Line;;) {
                    ReadFileLine(1, Line, Here);
                    Read.push_back(Line);
                }
            } catch (const EndOfFileReached& Reached) {
                EndReached = Reached.Target == Target;
            }
        },
        {.Directory = Dir.Name()}).ExitStatus;
    EXPECT_TRUE(EndReached);
    EXPECT_EQ(Status, platform::ExitQuit);
    return Read;
}

// The lines as the checker reads them forwards, and how it read the file.
std::pair<Lines, TextEncoding> ReadByTheChecker(const std::string& Bytes) {
    FilesTestDirectory Dir;
    Dir.Write("T.HLP", Bytes);
    HelpFileLines File;
    EXPECT_TRUE(OpenHelpFileLines((Dir.Path / "T.HLP").string(), File)) << File.Failure;
    Lines Read;
    while (ReadNextLine(File) == LineRead::Line) Read.push_back(File.Line);
    return {Read, File.Encoding.Encoding};
}

// Both readings give the expected lines; the checker's says how it read them.
void ExpectRead(const std::string& Bytes, const Lines& Expected, TextEncoding Encoding) {
    EXPECT_EQ(ReadByTheViewer(Bytes), Expected);
    EXPECT_EQ(ReadByTheChecker(Bytes), std::make_pair(Expected, Encoding));
}

// The lines of code page 437 bytes: LF-ended, before the end-of-file mark, none with a CR.
Lines Split(const std::string& Bytes) {
    Lines Split;
    const std::string Data = Bytes.substr(0, Bytes.find('\x1a'));
    for (std::size_t Start = 0, End; (End = Data.find('\n', Start)) != std::string::npos; Start = End + 1)
        Split.push_back(Data.substr(Start, End - Start));
    return Split;
}

Lines operator+(Lines Head, const Lines& Tail) {
    Head.insert(Head.end(), Tail.begin(), Tail.end());
    return Head;
}

// Plain ASCII lines of Size bytes in all.
std::string AsciiLines(std::size_t Size) {
    std::string Bytes;
    for (int Count = 0; Bytes.size() < Size; ++Count)
        Bytes += std::string(static_cast<std::size_t>(Count % 70), static_cast<char>('a' + Count % 26)) + "\n";
    Bytes.resize(Size);
    Bytes.back() = '\n';
    return Bytes;
}

constexpr std::size_t Block = LineBlockSize;
const std::string PastTheFirstBlock = AsciiLines(Block + 100);

struct Cp437Case {
    const char* Name;
    std::string Bytes;
};

class Cp437Files : public testing::TestWithParam<Cp437Case> {};

TEST_P(Cp437Files, AreNeverTakenForUtf8) {
    ExpectRead(GetParam().Bytes, Split(GetParam().Bytes), TextEncoding::Cp437);
}

// Each holds pairs of bytes that alone would be UTF-8 (a corner after a line, a tee before an edge).
INSTANTIATE_TEST_SUITE_P(
    TextEncoding, Cp437Files,
    testing::Values(
        // ╔═══╗ ║ x ║ ╟───╢ ╚═══╝, and an edge alone with a corner: ═╗ is U+037B in UTF-8
        Cp437Case{"DoubleFrame", "\xc9\xcd\xcd\xcd\xbb\n\xba x \xba\n\xc7\xc4\xc4\xc4\xb6\n\xc8\xcd\xcd\xcd\xbc\n"},
        Cp437Case{"NarrowFrame", "\xc9\xcd\xbb\n\xc8\xcd\xbc\n"},
        // ┌──┐ ├──┤ └──┘, ├┤ (├┤ alone is U+00F4 in UTF-8)
        Cp437Case{"SingleFrameWithTees", "\xda\xc4\xc4\xbf\n\xc3\xc4\xc4\xb4\n\xc0\xc4\xc4\xd9\n \xc3\xb4\n"},
        Cp437Case{"FrenchWords", "Caf\x82 cr\x8ame br\x96l\x82" "e, na\x8bve, \x85 la gare\n"},
        Cp437Case{"GermanWords", "Gr\x94\xe1" "e, Stra\xe1" "e, \x9a" "bung, f\x81r\n"},
        Cp437Case{"SpanishWords", "\xa8Qu\x82 a\xa4o? \xadS\xa1!\n"},
        Cp437Case{"ShadesAndBlocks", "\xb0\xb1\xb2\xdb\xdb\xdc\xdf\xdd\xde\n"},
        Cp437Case{"GreekAndSigns", "\xe0\xfd+\xe1\xfd\xf2\xe3 \xf1\xf8 \xe6m \xfb\xec\n"},
        Cp437Case{"AHighByteAlone", "\x82\n"},
        Cp437Case{"TeeAndCedillaAreAC1Control", "\xc2\x80\n"},          // ┬Ç: U+0080
        Cp437Case{"CornerAndUmlautAreOverlong", "\xc0\x81\n"},          // └ü
        Cp437Case{"PhiAndAccentsAreASurrogate", "\xed\xa0\x80\n"},      // φáÇ: U+D800
        Cp437Case{"WhatFollowsTheMarkIsNeverRead", "a\n\x1a\xc3\xa9\n"},
        // A character cut by the end of the first block counts neither way: the block holds no
        // whole one. ╔═ is no UTF-8.
        Cp437Case{"HighByteLastInTheFirstBlock", AsciiLines(Block - 1) + "\xc9\xcd\n"},
        // The first block decides: UTF-8 after it is read as code page 437 (├⌐ here).
        Cp437Case{"Utf8AfterThePlainFirstBlock", PastTheFirstBlock + "Caf\xc3\xa9\n"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

std::string Slurp(const std::filesystem::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), {}};
}

TEST(TextEncoding, DemoHelpFilesAreCodePage437) {
    for (const auto& Entry : std::filesystem::directory_iterator(std::filesystem::path(ORVEX_SOURCE_DIR) / "examples")) {
        SCOPED_TRACE(Entry.path().filename().string());
        std::string Bytes = Slurp(Entry.path());
        std::erase(Bytes, '\r');
        ExpectRead(Bytes, Split(Bytes), TextEncoding::Cp437);
    }
}

struct Utf8Case {
    const char* Name;
    std::string Bytes;
    Lines Expected;  // in code page 437
};

class Utf8Files : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Files, AreReadInCodePage437) { ExpectRead(GetParam().Bytes, GetParam().Expected, TextEncoding::Utf8); }

INSTANTIATE_TEST_SUITE_P(
    TextEncoding, Utf8Files,
    testing::Values(
        // Café ╔═╗ ß ½ °: each character its byte
        Utf8Case{"WithoutAByteOrderMark", "Caf\xc3\xa9 \xe2\x95\x94\xe2\x95\x90\xe2\x95\x97 \xc3\x9f \xc2\xbd \xc2\xb0\n",
                 {"Caf\x82 \xc9\xcd\xbb \xe1 \xab \xf8"}},
        Utf8Case{"ByteOrderMarkIsDropped", "\xef\xbb\xbfRev 1\n\xc3\xa9\n", {"Rev 1", "\x82"}},
        Utf8Case{"ByteOrderMarkAndPlainAscii", "\xef\xbb\xbf; remark\r\nRev 1\r\n", {"; remark", "Rev 1"}},
        // € “q” … 😀 and a byte-order mark inside the text: not in code page 437
        Utf8Case{"CharactersWithoutACp437Byte",
                 "\xe2\x82\xac \xe2\x80\x9cq\xe2\x80\x9d \xe2\x80\xa6 \xf0\x9f\x98\x80 \xef\xbb\xbf.\n",
                 {"\xfe \xfeq\xfe \xfe \xfe \xfe."}},
        // ◘ ○ ◙ ♪ are the glyphs of backspace, tab, line feed and carriage return: shown as the
        // stand-in, never acting as those. → ← ☺ ♀ are bytes the screen shows as their glyphs.
        Utf8Case{"GlyphsOfConsoleControls",
                 "\xe2\x97\x98\xe2\x97\x8b\xe2\x97\x99\xe2\x99\xaa|\xe2\x86\x92\xe2\x86\x90\xe2\x98\xba\xe2\x99\x80\n",
                 {"\xfe\xfe\xfe\xfe|\x1a\x1b\x01\x0c"}},
        // Bytes of no UTF-8 character in a file read as UTF-8 stand for themselves: a code page
        // 437 é, a lead byte before a blank, one cut by the line end, an overlong form, a C1 control.
        Utf8Case{"LaterBytesOfNoCharacterStandForThemselves",
                 "\xc3\xa9\n" + PastTheFirstBlock + "\x82t \xc3( \xe2\x82\n\xc0\xaf \xc2\x85\n",
                 Lines{"\x82"} + Split(PastTheFirstBlock) + Lines{"\x82t \xc3( \xe2\x82", "\xc0\xaf \xc2\x85"}},
        Utf8Case{"AfterAByteOrderMarkEveryByteCounts", "\xef\xbb\xbf\x82t\xc3\xa9\n", {"\x82t\x82"}},
        Utf8Case{"LineEndsAndTheMarkAsBefore", "\xc3\xa9\r\n\xe2\x95\x90\r\r\nlost\x1a\xc3\xa9\n",
                 {"\x82", "\xcd\r"}},
        // A character cut by the mark is the unterminated tail: never a line.
        Utf8Case{"CharacterCutByTheMark", "\xc3\xa9\n\xe2\x95\x1a\x90\n", {"\x82"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A character of 2, 3 and 4 bytes with the end of the first block after each of its bytes, in a
// file chosen by its first character and in one with a byte-order mark.
TEST(TextEncoding, CharacterAcrossTheBlockEnd) {
    const struct {
        std::string Utf8;
        char Cp437;
    } Characters[] = {{"\xc3\xa9", '\x82'}, {"\xe2\x95\x90", '\xcd'}, {"\xf0\x9f\x98\x80", '\xfe'}};
    const struct {
        std::string Bytes;
        std::string Line;
    } Starts[] = {{"\xc3\xa9\n", "\x82"}, {"\xef\xbb\xbf\n", ""}};
    for (const auto& Start : Starts) {
        for (const auto& Character : Characters) {
            for (std::size_t Before = 1; Before < Character.Utf8.size(); ++Before) {
                SCOPED_TRACE(std::to_string(Before) + " of " + std::to_string(Character.Utf8.size()) + " bytes");
                const std::string Filler = AsciiLines(Block - Start.Bytes.size() - Before - 2);
                const std::string Bytes = Start.Bytes + Filler + "x " + Character.Utf8 + " y\n";
                ASSERT_EQ(Bytes.rfind(Character.Utf8), Block - Before);
                const Lines Expected = Lines{Start.Line} + Split(Filler) + Lines{"x "s + Character.Cp437 + " y"};
                ExpectRead(Bytes, Expected, TextEncoding::Utf8);
            }
        }
    }
}

// Which stand-ins keep their own character for Unicode outputs: one per byte of the line as code
// page 437, 0 where the byte's glyph shows; wide, combining, format and right-to-left characters
// keep the stand-in's glyph.
TEST(TextEncoding, LineCharactersOfStandIns) {
    const struct {
        const char* Name;
        std::string Raw;
        LineCharacters Expected;
    } Cases[] = {
        {"curly quotes, dash, euro, ellipsis, oe", "\xe2\x80\x9cq\xe2\x80\x9d \xe2\x80\x93\xe2\x82\xac\xe2\x80\xa6\xc5\x93",
         U"\x201c\0\x201d\0\x2013\x20ac\x2026\x0153"s},
        {"code page 437 characters only", "Caf\xc3\xa9 \xe2\x95\x90", U""s},
        {"wide emoji and CJK", "\xf0\x9f\x98\x80\xe6\xbc\xa2\xe2\x9c\x85", U""s},
        {"combining accent, zero-width space, soft hyphen", "e\xcc\x81\xe2\x80\x8b\xc2\xad", U""s},
        {"right-to-left letters", "\xd7\x90\xd8\xa8", U""s},
        // A glyph of a console control (the circle of the tab) keeps its own character.
        {"glyph of a control byte", "a\xe2\x97\x8b", U"\0\x25cb"s},
        {"byte of no character stands for itself", "\x82\xe2\x80\x99", U"\0\x2019"s},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(Utf8LineCharacters(Case.Raw), Case.Expected);
    }
}

}  // namespace
}  // namespace orvex

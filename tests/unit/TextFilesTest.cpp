// Text files by number: name rules, line ends, the end-of-file mark, block boundaries,
// end-of-file targets and the run-time errors of the file services.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FilesTestDirectory.h"
#include "platform/headless/HeadlessHost.h"
#include "textio/Termination.h"
#include "textio/Text.h"
#include "textio/TextFiles.h"

namespace orvex {
namespace {

using namespace std::string_literals;

// The location handed to every service call unless a case passes its own; a run-time error prints
// it in hex with an H after it, so this one shows up as 0A3FH in the Errors reports.
constexpr auto Here = static_cast<CodeLocation>(0x0A3F);
// The end-of-file target set on file number 1. ReadAllLines counts the run as ended properly only
// when the thrown EndOfFileReached carries this value and that number back.
constexpr EndOfFileTarget Target = 7;

// Lines collects each line read before the end was reached. Status receives the exit status of the
// headless run.
struct ReadOutcome {
    std::vector<std::string> Lines;
    bool TargetReached = false;
    int Status = -1;
};

// Opens the file as number 1 with a target set and reads lines until the target is reached.
ReadOutcome ReadAllLines(const FilesTestDirectory& Dir, const std::string& FileName) {
    ReadOutcome Outcome;
    Outcome.Status = platform::RunHeadless(
        [&] {
            StartServices();
            // The target is set before the open. A missing file therefore also lands in the catch
            // below, at the open itself, and yields no lines; the Names cases that expect nothing
            // found depend on this.
            SetEndOfFileTarget(1, Target);
            try {
                OpenFile(FileName, 1, Here);
                // The loop has no exit of its own. Only the EndOfFileReached that ReadFileLine
                // throws at the end of the data leaves it; any other ending stops the whole
                // headless run.
                for (std::string Line;;) {
                    ReadFileLine(1, Line, Here);
                    Outcome.Lines.push_back(Line);
                }
            } catch (const EndOfFileReached& Reached) {
                // Checking the file number as well as the target makes sure the end was reported
                // for file 1, not merely that some target fired.
                Outcome.TargetReached = Reached.FileNumber == 1 && Reached.Target == Target;
            }
        },
        {.Directory = Dir.Name()}).ExitStatus;
    return Outcome;
}

struct LinesCase {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Lines;
};

// One instance per LinesCase: the bytes are written as T.TXT, read through ReadAllLines, and the
// run must end by reaching the target with an ordinary quit status.
class Lines : public testing::TestWithParam<LinesCase> {};

TEST_P(Lines, ComeBackWithoutTheirEnds) {
    const auto& Case = GetParam();
    FilesTestDirectory Dir;
    Dir.Write("T.TXT", Case.Bytes);
    const auto Outcome = ReadAllLines(Dir, "T.TXT");
    EXPECT_EQ(Outcome.Lines, Case.Lines);
    EXPECT_TRUE(Outcome.TargetReached);
    EXPECT_EQ(Outcome.Status, platform::ExitQuit);
}

// This line reads back whole, so TextLimit is at least 600.
const std::string Long600(600, 'w');
// The longest line accepted. In the Errors cases, a line of TextLimit + 1 bytes stops the run.
const std::string AtLimit(TextLimit, 'L');

// A CR counts as part of a line end only directly before an LF. A line with no final LF is
// dropped. The 0x1A mark ends the data even in mid-line, so the part of a line before it is lost
// as well. All other bytes, NUL and ESC included, are kept as they are.
INSTANTIATE_TEST_SUITE_P(
    TextFiles, Lines,
    testing::Values(
        LinesCase{"CrLfAndLfAlike", "one\r\ntwo\nthree\r\n", {"one", "two", "three"}},
        LinesCase{"EmptyLines", "\n\r\n\n", {"", "", ""}},
        LinesCase{"CrCrLfKeepsOneCr", "a\r\r\nb\n", {"a\r", "b"}},
        LinesCase{"CrOnlyTextIsOneLine", "a\rb\rc\n", {"a\rb\rc"}},
        LinesCase{"CrOnlyTextWithoutFinalLfIsLost", "top\na\rb\r", {"top"}},
        LinesCase{"UnterminatedLastLineIsLost", "a\nb\nlast", {"a", "b"}},
        LinesCase{"CtrlZEndsTheDataMidLine", "a\nb\x1a" "c\nd\n", {"a"}},
        LinesCase{"CtrlZEndsTheDataMidFile", "a\n\x1a" "b\nc\n", {"a"}},
        LinesCase{"CtrlZFirst", "\x1a" "a\n", {}},
        LinesCase{"EmptyFile", "", {}},
        LinesCase{"NulTabAndHighBytesKept", "\0\tx\x80\xfe\xff\x1b[m\r\n"s, {"\0\tx\x80\xfe\xff\x1b[m"s}},
        LinesCase{"LineOf600Bytes", "a\n" + Long600 + "\nb\n", {"a", Long600, "b"}},
        LinesCase{"LineExactlyAtTheLimit", AtLimit + "\n", {AtLimit}},
        LinesCase{"LineAtTheLimitEndingCrLf", AtLimit + "\r\n", {AtLimit}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Block ends falling inside a CR LF pair, just before an LF, and inside the longest line;
// then the mark in a later block, with more blocks of lines behind it.
TEST(TextFiles, LinesAcrossBlockBoundaries) {
    // The block size that the comments below measure the file by: 64 KiB.
    constexpr std::size_t Block = 64 * 1024;
    std::string Bytes;
    std::vector<std::string> Expected;
    // Count sets each short line's length (Count % 97) and letter, and picks CR LF for even counts
    // and LF for odd ones.
    int Count = 0;
    auto AddLine = [&](const std::string& Line, const std::string& End) {
        Bytes += Line + End;
        Expected.push_back(Line);
    };
    // Adds lines while the file is still shorter than Size. It can overshoot Size by one line of
    // up to 98 bytes, which is why each target below leaves a margin before the boundary it aims
    // at.
    auto AddShortLinesUpTo = [&](std::size_t Size) {
        for (; Bytes.size() < Size; ++Count)
            AddLine(std::string(Count % 97, static_cast<char>('a' + Count % 26)), Count % 2 ? "\n" : "\r\n");
    };
    AddShortLinesUpTo(Block - 300);
    // Example: with Bytes at 65240 bytes, the line holds 65536 - 1 - 65240 = 295 c's at offsets
    // 65240 to 65534. Its CR falls at 65535, the last byte of block 1, and its LF at 65536.
    AddLine(std::string(Block - 1 - Bytes.size(), 'c'), "\r\n");  // CR ends block 1, LF starts block 2
    AddShortLinesUpTo(2 * Block - 1000);
    // The longest accepted line starts roughly 1000 bytes before offset 2 * Block, so its bytes
    // come from two blocks.
    AddLine(AtLimit, "\n");  // across the end of block 2
    AddShortLinesUpTo(3 * Block - 300);
    // The f's fill the file up to offset 3 * Block - 1, so the LF lands exactly at offset 3 *
    // Block.
    AddLine(std::string(3 * Block - Bytes.size(), 'f'), "\n");  // the LF is block 4's first byte
    AddShortLinesUpTo(3 * Block + 5000);
    // "cut here" has no LF before the mark, so it is an unterminated line and is not added to
    // Expected; "behind" and "the mark" follow the mark.
    Bytes += "cut here\x1a" "behind\nthe mark\n";
    // If these were read they would be 131072 empty lines. Expected holds none of them.
    Bytes += std::string(2 * Block, '\n');  // whole blocks behind the mark are never read

    FilesTestDirectory Dir;
    Dir.Write("BIG.HLP", Bytes);
    const auto Outcome = ReadAllLines(Dir, "BIG.HLP");
    EXPECT_EQ(Outcome.Lines, Expected);
    EXPECT_TRUE(Outcome.TargetReached);
}

// OnDisk is the path written, Given is the name passed to OpenFile, and Found tells whether the
// line "hit" should come back.
struct NameCase {
    const char* Name;
    std::string OnDisk;
    std::string Given;
    bool Found;
};

class Names : public testing::TestWithParam<NameCase> {};

TEST_P(Names, OpenTheFileTheyName) {
    const auto& Case = GetParam();
    FilesTestDirectory Dir;
    // Creates the SUB directory that one case writes into; for the other cases the parent is the
    // test directory itself.
    std::filesystem::create_directories((Dir.Path / Case.OnDisk).parent_path());
    Dir.Write(Case.OnDisk, "hit\n");
    const auto Outcome = ReadAllLines(Dir, Case.Given);
    // An unfound name yields no lines, yet the target is still reached, because a missing file
    // with a target set goes to that target at the open.
    EXPECT_EQ(Outcome.Lines, Case.Found ? std::vector<std::string>{"hit"} : std::vector<std::string>{});
    EXPECT_TRUE(Outcome.TargetReached);
}

// Names match regardless of letter case in either direction. The name part is cut to 8 characters
// and the extension to 3. A drive prefix, even a valid one, or a slash finds nothing.
INSTANTIATE_TEST_SUITE_P(
    TextFiles, Names,
    testing::Values(NameCase{"LowerCase", "KOMBIX.HLP", "kombix.hlp", true},
                    NameCase{"MixedCase", "KOMBIX.HLP", "Kombix.hLp", true},
                    NameCase{"LowerCaseOnDisk", "kombix.hlp", "KOMBIX.HLP", true},
                    NameCase{"TenCharacterNamePartUsesItsFirstEight", "ABCDEFGH.HLP", "abcdefghij.hlp", true},
                    NameCase{"ExtensionCutAtThree", "X.HLP", "X.HLPX", true},
                    NameCase{"NoExtension", "README", "readme.", true},
                    NameCase{"DriveLetterIsNotFound", "X.HLP", "A:X.HLP", false},
                    NameCase{"LowerCaseDriveLetterIsNotFound", "X.HLP", "a:x.hlp", false},
                    NameCase{"DriveCodeZeroIsNoDriveLetterAndNotFound", "X.HLP", "@:X.HLP", false},
                    NameCase{"GraveAccentBeforeTheColonIsNotFound", "X.HLP", "`:X.HLP", false},
                    NameCase{"EmptyNameFieldFindsNoFileOfThatSpelling", ".HLP", ".HLP", false},
                    NameCase{"SlashNeverReachesASubdirectory", "SUB/X.HLP", "SUB/X.HLP", false},
                    NameCase{"SlashNeverReachesFromTheRoot", "X.HLP", "/X.HLP", false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Drive counts from '@' as 0, so A is 1. Name is padded with blanks to 8 characters and Extension
// to 3, as the expected values show.
struct ParseCase {
    const char* Input;
    bool Valid;
    std::uint8_t Drive;
    std::string Name, Extension;
};

TEST(TextFiles, ParseDosNameByTheDosRules) {
    // Drive letters are taken in either case, but codes above 16 (Q is 17, X is 24) are refused. A
    // '*' or '?' inside a field refuses the name, while characters past a full field, or after a
    // second dot, are ignored. High bytes are kept without case change. A 15-character input is
    // refused, while the 14-character ones pass.
    const ParseCase Cases[] = {
        {"x.hlp", true, 0, "X       ", "HLP"},
        {"a:kombix.hlp", true, 1, "KOMBIX  ", "HLP"},
        {"P:X", true, 16, "X       ", "   "},
        {"@:X", true, 0, "X       ", "   "},
        {"Q:X", false, 0, "", ""},
        {"q:x", false, 0, "", ""},
        {"A:", false, 0, "", ""},
        {"AB:", false, 0, "", ""},
        {"X:Y", false, 0, "", ""},  // drive code 24
        {"XY:Z", false, 0, "", ""},
        {"ABCDEFGHIJ.HLP", true, 0, "ABCDEFGH", "HLP"},
        {"ABCDEFGH*?:.H", true, 0, "ABCDEFGH", "H  "},
        {"X.ABCD", true, 0, "X       ", "ABC"},
        {"X.ABC*", true, 0, "X       ", "ABC"},
        {"X.AB*", false, 0, "", ""},
        {"X.A.B", true, 0, "X       ", "A  "},
        {"X.A.*", true, 0, "X       ", "A  "},
        {"X.", true, 0, "X       ", "   "},
        {".HLP", true, 0, "        ", "HLP"},
        {"a b.hlp", true, 0, "A B     ", "HLP"},
        {"\xe9x.hlp", true, 0, "\xe9X      ", "HLP"},
        {"X*", false, 0, "", ""},
        {"X?.HLP", false, 0, "", ""},
        {"X.H:P", false, 0, "", ""},
        {"", false, 0, "", ""},
        {"A:ABCDEFGH.HLP", true, 1, "ABCDEFGH", "HLP"},
        {"A:ABCDEFGHI.HLP", false, 0, "", ""},  // 15 characters
    };
    for (const auto& Case : Cases) {
        DosName Parsed;
        // ASSERT stops at the first case whose validity differs, since the checks on fields below
        // would mean nothing after that.
        ASSERT_EQ(ParseDosName(Case.Input, Parsed), Case.Valid) << Case.Input;
        if (!Case.Valid) continue;
        EXPECT_EQ(Parsed.Drive, Case.Drive) << Case.Input;
        EXPECT_EQ(Parsed.Name, Case.Name) << Case.Input;
        EXPECT_EQ(Parsed.Extension, Case.Extension) << Case.Input;
    }
    // A drive character whose code gives 0 names no drive letter, yet a drive was named.
    DosName Parsed;
    // "@:X" and "X" both give Drive 0, so only DriveNamed tells them apart.
    ASSERT_TRUE(ParseDosName("@:X", Parsed));
    EXPECT_TRUE(Parsed.DriveNamed);
    ASSERT_TRUE(ParseDosName("X", Parsed));
    EXPECT_FALSE(Parsed.DriveNamed);
}

TEST(TextFiles, EndOfFileStaysUntilCloseAndTargetsFollowTheirNumber) {
    FilesTestDirectory Dir;
    // "rest" has no LF, so it is lost and the second read meets the end.
    Dir.Write("S.TXT", "first\nrest");
    std::vector<std::string> Seen;
    const int Status = platform::RunHeadless(
        [&] {
            StartServices();
            SetEndOfFileTarget(3, 42);
            OpenFile("S.TXT", 3, Here);
            std::string Line;
            ReadFileLine(3, Line, Here);
            Seen.push_back(Line);
            // Each read after the end throws again with the same number and target. It also
            // empties Line, which is why "stale" never shows up.
            for (int Attempt = 0; Attempt < 3; ++Attempt) {
                Line = "stale";
                try {
                    ReadFileLine(3, Line, Here);
                    Seen.push_back("no end: " + Line);
                } catch (const EndOfFileReached& Reached) {
                    Seen.push_back("end " + std::to_string(Reached.FileNumber) + " " +
                                   std::to_string(Reached.Target) + " [" + Line + "]");
                }
            }
            // Reaching the end leaves the target in place.
            Seen.push_back("target " + std::to_string(EndOfFileTargetOf(3)));
            CloseFile(3, Here);
            // Closing both frees the number and clears its target to 0.
            Seen.push_back("closed, target " + std::to_string(EndOfFileTargetOf(3)) + (FileIsOpen(3) ? " open" : ""));
            // A target set after the open serves as well.
            OpenFile("s.txt", 3, Here);
            SetEndOfFileTarget(3, 43);
            ReadFileLine(3, Line, Here);
            Seen.push_back(Line);
            try {
                ReadFileLine(3, Line, Here);
            } catch (const EndOfFileReached& Reached) {
                Seen.push_back("end " + std::to_string(Reached.Target));
            }
        },
        {.Directory = Dir.Name()}).ExitStatus;
    EXPECT_EQ(Status, platform::ExitQuit);
    EXPECT_EQ(Seen, (std::vector<std::string>{"first", "end 3 42 []", "end 3 42 []", "end 3 42 []", "target 42",
                                              "closed, target 0", "first", "end 43"}));
}

TEST(TextFiles, MissingFileReachesTheTargetAndLeavesTheSlotFree) {
    FilesTestDirectory Dir;
    Dir.Write("THERE.HLP", "here\n");
    std::vector<std::string> Seen;
    const int Status = platform::RunHeadless(
        [&] {
            StartServices();
            SetEndOfFileTarget(4, 9);
            try {
                // With a target set, a missing file throws to the target at the open instead of
                // stopping the run.
                OpenFile("GONE.HLP", 4, Here);
                Seen.push_back("opened");
            } catch (const EndOfFileReached& Reached) {
                Seen.push_back("end " + std::to_string(Reached.FileNumber) + " " + std::to_string(Reached.Target));
            }
            // The failed open leaves number 4 free, so the open just below may use it again.
            Seen.push_back(FileIsOpen(4) ? "open" : "free");
            OpenFile("THERE.HLP", 4, Here);
            std::string Line;
            ReadFileLine(4, Line, Here);
            Seen.push_back(Line);
            // CloseAllFiles frees number 4 along with any other open number.
            CloseAllFiles(Here);
            Seen.push_back(FileIsOpen(4) ? "open" : "free");
        },
        {.Directory = Dir.Name()}).ExitStatus;
    EXPECT_EQ(Status, platform::ExitQuit);
    EXPECT_EQ(Seen, (std::vector<std::string>{"end 4 9", "free", "here", "free"}));
}

struct ErrorCase {
    const char* Name;
    // Runs inside the headless run after StartServices and is given the test directory's path.
    // Report is the exact console output expected.
    void (*Program)(const std::filesystem::path& Dir);
    const char* Report;
};

class Errors : public testing::TestWithParam<ErrorCase> {};

// Each error writes exactly its report on the console and ends the run with status 2.
TEST_P(Errors, WriteTheirReportAndEndTheRun) {
    const auto& Case = GetParam();
    FilesTestDirectory Dir;
    Dir.Write("A.TXT", "a\n");
    // Both files hold a line one byte over TextLimit. The CR LF variant shows that the CR is not
    // what pushes the line over.
    Dir.Write("LONG.TXT", std::string(TextLimit + 1, 'x') + "\n");
    Dir.Write("LONGCR.TXT", std::string(TextLimit + 1, 'x') + "\r\n");
    // Stays false when the error ends the run without control coming back to the lambda.
    bool Returned = false;
    const platform::HeadlessResult Run = platform::RunHeadless(
        [&] {
            StartServices();
            Case.Program(Dir.Path);
            Returned = true;
        },
        {.Directory = Dir.Name()});
    EXPECT_EQ(Run.ExitStatus, platform::ExitRunTimeError);
    EXPECT_FALSE(Returned);
    EXPECT_EQ(Run.Console, Case.Report);
}

void ReadOnce(int FileNumber, CodeLocation Location = Here) {
    std::string Line;
    ReadFileLine(FileNumber, Line, Location);
}

// Numbers 0, 21 and -1 are all refused while 1 and 20 are accepted, so file numbers run from 1 to
// 20. Each report names the location given to the failing call.
INSTANTIATE_TEST_SUITE_P(
    TextFiles, Errors,
    testing::Values(
        ErrorCase{"LineOverTheLimit",
                  [](const std::filesystem::path&) {
                      SetEndOfFileTarget(1, Target);
                      OpenFile("LONG.TXT", 1, Here);
                      // The read's own location, 0x0461, is the one reported, as 0461H.
                      ReadOnce(1, static_cast<CodeLocation>(0x0461));
                  },
                  "\r\nERROR OM AT IP 0461H"},
        ErrorCase{"LineOverTheLimitEvenWithoutItsCr",
                  [](const std::filesystem::path&) {
                      SetEndOfFileTarget(1, Target);
                      OpenFile("LONGCR.TXT", 1, Here);
                      ReadOnce(1);
                  },
                  "\r\nERROR OM AT IP 0A3FH"},
        ErrorCase{"FileNumberZeroAtOpen", [](const std::filesystem::path&) { OpenFile("A.TXT", 0, Here); },
                  "\r\nERROR NF AT IP 0A3FH"},
        ErrorCase{"FileNumber21AtRead", [](const std::filesystem::path&) { ReadOnce(21); }, "\r\nERROR NF AT IP 0A3FH"},
        ErrorCase{"NegativeFileNumberAtClose",
                  [](const std::filesystem::path&) { CloseFile(-1, static_cast<CodeLocation>(0x0C0E)); },
                  "\r\nERROR NF AT IP 0C0EH"},
        ErrorCase{"OpenOfAnOpenNumber",
                  [](const std::filesystem::path&) {
                      OpenFile("A.TXT", 20, Here);
                      OpenFile("A.TXT", 20, Here);
                  },
                  "\r\nERROR DF AT IP 0A3FH"},
        ErrorCase{"InvalidDrive",
                  [](const std::filesystem::path&) {
                      SetEndOfFileTarget(1, Target);  // a bad name never goes to the target
                      // "Q:X" fails ParseDosName (drive code 17), so the error comes from the
                      // name, before any search for the file.
                      OpenFile("Q:X", 1, Here);
                  },
                  "\r\nERROR IF AT IP 0A3FH"},
        ErrorCase{"MissingWithoutTarget", [](const std::filesystem::path&) { OpenFile("NONE.TXT", 1, Here); },
                  "\r\nERROR OE AT IP 0A3FH"},
        ErrorCase{"MissingRightAfterCloseClearedTheTarget",
                  [](const std::filesystem::path& Dir) {
                      SetEndOfFileTarget(1, Target);
                      OpenFile("A.TXT", 1, Here);
                      // The close clears the target set above, so the open at 0x03A7 reports a
                      // missing file instead of going to the target.
                      CloseFile(1, Here);
                      std::filesystem::remove(Dir / "A.TXT");
                      OpenFile("A.TXT", 1, static_cast<CodeLocation>(0x03A7));
                  },
                  "\r\nERROR OE AT IP 03A7H"},
        ErrorCase{"EndWithoutTargetOfItsNumber",
                  [](const std::filesystem::path&) {
                      // A target on number 2 does not serve number 1. The first read gets "a" and
                      // the second reaches an end with no target for number 1.
                      SetEndOfFileTarget(2, Target);
                      OpenFile("A.TXT", 1, Here);
                      ReadOnce(1);
                      ReadOnce(1);
                  },
                  "\r\nERROR EF AT IP 0A3FH"},
        ErrorCase{"ReadOfAFreeNumber", [](const std::filesystem::path&) { ReadOnce(1); }, "\r\nERROR FU AT IP 0A3FH"},
        ErrorCase{"CloseOfAFreeNumber", [](const std::filesystem::path&) { CloseFile(1, Here); },
                  "\r\nERROR CU AT IP 0A3FH"},
        ErrorCase{"SecondClose",
                  [](const std::filesystem::path&) {
                      OpenFile("A.TXT", 1, Here);
                      CloseFile(1, Here);
                      // The first close freed number 1, so this close finds nothing open and
                      // reports at its own location, 0394H.
                      CloseFile(1, static_cast<CodeLocation>(0x0394));
                  },
                  "\r\nERROR CU AT IP 0394H"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace orvex

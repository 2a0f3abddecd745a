// The help file changed under the viewer: truncated, replaced, removed, made unreadable or turned
// into something that is no regular file, between two menu passes and during section output,
// and names under which no regular file stands at the start. The viewer reads on from the file
// it has open, never shows a byte that was not in it, and at the next open meets the change in
// one of its defined ways: the fatal file error screen (a header or menu block cut short), the
// "OE" report (the file gone), or the new menu. A read the system refuses is no end of the file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "platform/DosFiles.h"
#include "platform/headless/HeadlessHost.h"
#include "shell/Viewer.h"
#include "state/BuildConfiguration.h"
#include "tests/unit/FilesTestDirectory.h"
#include "tests/unit/UnprivilegedChild.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

constexpr int SmallSection = 30;    // lines: the whole file is in memory before the first [MORE]
constexpr int LargeSection = 2000;  // lines of 101 bytes: most of the file is read after it
constexpr int ChangeAtWait = 3;     // the first [MORE] of section 1 (menu answer, pause answer)

// The line of section 1 with that number: 99 bytes, the number in front, and CR LF.
std::string NumberedLine(int Number) {
    std::string Line = "LINE " + std::to_string(10000 + Number).substr(1) + " ";
    Line.resize(99, static_cast<char>('a' + Number % 26));
    return Line + "\r\n";
}

std::string HelpFile(const std::string& DateLine, int Lines, const std::string& Menu = " 1 Numbered lines") {
    std::string File = DateLine + "\r\n2\r\n~\r\n" + Menu + "\r\n~\r\n";
    for (int Number = 1; Number <= Lines; ++Number) File += NumberedLine(Number);
    return File + "~\r\n";
}

// The number of the last section line the console shows, 0 for none.
int LastLineShown(const std::string& Console) {
    const auto At = Console.rfind("LINE ");
    return At == std::string::npos ? 0 : std::stoi(Console.substr(At + 5, 4));
}

struct FileChange {
    const char* Name;
    int Lines;                                      // in section 1 of the file at the start
    std::function<void(const fs::path&)> Change;    // applied to KOMBIX.HLP at the first [MORE]
    int Exit;
    int LastLine;                                   // the last section line shown
    bool NewMenu = false;                           // the menu of the replacing file was shown
};

void PrintTo(const FileChange& Case, std::ostream* Out) { *Out << Case.Name; }

void Truncate(const fs::path& File, std::uintmax_t Size) { fs::resize_file(File, Size); }

// The bytes ahead of section 1's first line.
const std::size_t HeaderSize = HelpFile("Issue A", 0).size() - 3;

void WriteBytes(const fs::path& File, const std::string& Bytes) {
    std::ofstream Out(File, std::ios::binary);
    Out << Bytes;
    ASSERT_TRUE(Out.good()) << File;
}

void Replace(const fs::path& File) {
    const fs::path New = File.parent_path() / "NEW.TMP";
    WriteBytes(New, HelpFile("Issue B", 3, " 1 Replaced menu"));
    fs::rename(New, File);
}

class HelpFileChange : public testing::TestWithParam<FileChange> {};

TEST_P(HelpFileChange, ReadsOnFromTheOpenFileAndMeetsTheChangeAtTheNextOpen) {
    const FileChange& Case = GetParam();
    FilesTestDirectory Directory;
    Directory.Write("KOMBIX.HLP", HelpFile("Issue A", Case.Lines));
    const fs::path File = Directory.Path / "KOMBIX.HLP";

    platform::HeadlessSetup Setup{.Directory = Directory.Name()};
    platform::ScriptKeys(Setup, "1y" + std::string(150, ' ') + "q");
    Setup.OnWait = [&](int Wait) {
        if (Wait == ChangeAtWait) Case.Change(File);
    };
    const platform::HeadlessResult Run = platform::RunHeadless([] { RunViewer(KombixConfiguration); }, Setup);

    const std::string& Console = Run.Console;
    EXPECT_EQ(Run.ExitStatus, Case.Exit);
    EXPECT_EQ(LastLineShown(Console), Case.LastLine);
    EXPECT_EQ(Console.find("Replaced menu") != std::string::npos, Case.NewMenu);
    // Every line up to the last one shown came whole and once, in order.
    std::size_t From = 0;
    for (int Number = 1; Number <= Case.LastLine; ++Number) {
        const std::string Line = NumberedLine(Number);
        const auto At = Console.find(Line.substr(0, 99), From);
        ASSERT_NE(At, std::string::npos) << "line " << Number;
        From = At + 99;
    }
    if (Case.Exit == platform::ExitRunTimeError) {
        EXPECT_NE(Console.find("ERROR OE AT IP "), std::string::npos);
    }
    // Every fault is told on standard error, naming the file.
    if (Case.Exit == platform::ExitRunTimeError || Case.Exit == platform::ExitFatalFileError) {
        ASSERT_TRUE(platform::Machine.Fault);
        EXPECT_EQ(platform::Machine.Fault->File, "KOMBIX.HLP");
    }
}

// 64 KB of the large file are read by the first [MORE]: the whole lines after the header.
const int LinesInFirstBlock = static_cast<int>((64 * 1024 - HeaderSize) / 101);

INSTANTIATE_TEST_SUITE_P(
    Changes, HelpFileChange,
    testing::Values(
        // Between two menu passes: the section comes from memory, the re-open meets the change.
        FileChange{"TruncatedBetweenPasses", SmallSection, [](const fs::path& File) { Truncate(File, 0); },
                   platform::ExitFatalFileError, SmallSection},
        FileChange{"CutInTheMenuBetweenPasses", SmallSection, [](const fs::path& File) { Truncate(File, 20); },
                   platform::ExitFatalFileError, SmallSection},
        FileChange{"ReplacedBetweenPasses", SmallSection, Replace, platform::ExitQuit, SmallSection, true},
        FileChange{"RemovedBetweenPasses", SmallSection, [](const fs::path& File) { fs::remove(File); },
                   platform::ExitRunTimeError, SmallSection},
        FileChange{"DirectoryBetweenPasses", SmallSection,
                   [](const fs::path& File) {
                       fs::remove(File);
                       fs::create_directory(File);
                   },
                   platform::ExitRunTimeError, SmallSection},
        FileChange{"FifoBetweenPasses", SmallSection,
                   [](const fs::path& File) {
                       fs::remove(File);
                       ASSERT_EQ(::mkfifo(File.c_str(), 0644), 0);
                   },
                   platform::ExitRunTimeError, SmallSection},
        // During section output: what was read stays, the rest comes from the file as it now is.
        FileChange{"TruncatedDuringOutput", LargeSection, [](const fs::path& File) { Truncate(File, 0); },
                   platform::ExitFatalFileError, LinesInFirstBlock},
        FileChange{"CutInALineDuringOutput", LargeSection,
                   [](const fs::path& File) { Truncate(File, HeaderSize + 1000 * 101 + 50); }, platform::ExitQuit, 1000},
        FileChange{"ReplacedDuringOutput", LargeSection, Replace, platform::ExitQuit, LargeSection, true},
        FileChange{"RemovedDuringOutput", LargeSection, [](const fs::path& File) { fs::remove(File); },
                   platform::ExitRunTimeError, LargeSection}),
    [](const auto& Info) { return std::string(Info.param.Name); });


// Under the help file's name at the start: nothing that is no regular file is ever opened or
// waited on; each is the fatal file error screen.
struct NotAFile {
    const char* Name;
    std::function<void(const fs::path&)> Make;
};

void PrintTo(const NotAFile& Case, std::ostream* Out) { *Out << Case.Name; }

class HelpFileNameHolds : public testing::TestWithParam<NotAFile> {};

TEST_P(HelpFileNameHolds, FatalFileErrorScreenWithoutWaiting) {
    FilesTestDirectory Directory;
    GetParam().Make(Directory.Path / "KOMBIX.HLP");
    platform::HeadlessSetup Setup{.Directory = Directory.Name()};
    platform::ScriptKeys(Setup, "1y q");

    const platform::HeadlessResult Run = platform::RunHeadless([] { RunViewer(KombixConfiguration); }, Setup);
    EXPECT_EQ(Run.ExitStatus, platform::ExitFatalFileError);
    EXPECT_EQ(platform::ScreenRowText(4).substr(0, 46), "KOMBIX.HLP not found or contains format error ");
    EXPECT_EQ(Run.Waits, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, HelpFileNameHolds,
    testing::Values(NotAFile{"Directory", [](const fs::path& File) { fs::create_directory(File); }},
                    NotAFile{"Fifo", [](const fs::path& File) { ASSERT_EQ(::mkfifo(File.c_str(), 0644), 0); }},
                    NotAFile{"DanglingLink", [](const fs::path& File) { fs::create_symlink("NOWHERE.HLP", File); }},
                    NotAFile{"LinkLoop", [](const fs::path& File) { fs::create_symlink(File.filename(), File); }},
                    NotAFile{"LinkToADirectory", [](const fs::path& File) { fs::create_symlink(".", File); }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A section line as long as a text may be is shown whole; one byte more stops the program with
// the "OM" report, whether or not its line end ever comes.
TEST(HostileHelpFile, LongestLineShownWholeAndALongerOneStopsWithOM) {
    FilesTestDirectory Directory;
    const std::string Header = "Issue A\r\n2\r\n~\r\n 1 Long\r\n~\r\n";
    const std::string Longest(32760, 'x');
    struct {
        std::string Section;
        int Exit;
    } const Cases[] = {
        {Longest + "\r\nafter\r\n~\r\n", platform::ExitInputEnded},
        {Longest + "y\r\nafter\r\n~\r\n", platform::ExitRunTimeError},
        {Longest + "yz", platform::ExitRunTimeError},
    };
    for (const auto& Case : Cases) {
        Directory.Write("KOMBIX.HLP", Header + Case.Section);
        platform::HeadlessSetup Setup{.Directory = Directory.Name()};
        platform::ScriptKeys(Setup, "1y");
        const platform::HeadlessResult Run = platform::RunHeadless([] { RunViewer(KombixConfiguration); }, Setup);
        const std::string& Console = Run.Console;
        EXPECT_EQ(Run.ExitStatus, Case.Exit) << Case.Section.size();
        if (Case.Exit == platform::ExitInputEnded) {
            EXPECT_NE(Console.find(Longest + "\r\nafter"), std::string::npos);
        } else {
            EXPECT_EQ(Console.find(Longest), std::string::npos);
            EXPECT_NE(Console.find("\r\nERROR OM AT IP "), std::string::npos);
        }
    }
}

// Binary noise as the help file, behind a header or without one, for one section, all sections
// and the printer: each run ends in a defined way.
TEST(HostileHelpFile, BinaryNoiseEndsInADefinedWay) {
    FilesTestDirectory Directory;
    std::mt19937 Random(7);
    std::string Bytes;
    for (int Index = 0; Index < 200000; ++Index) Bytes += static_cast<char>(Random() % 256);
    const std::string Noise = Bytes;
    const std::string WithHeader = "Issue A\r\n4\r\nPRINTOK\r\n~\r\n 1 One\r\n~\r\n" + Noise;
    for (const std::string* File : {&Noise, &WithHeader})
        for (const std::string Keys : {"1y", "An", "p3 n", "Ay     "}) {
            fs::remove(Directory.Path / "KOMBIX.HLP");
            Directory.Write("KOMBIX.HLP", *File);
            platform::HeadlessSetup Setup{.Directory = Directory.Name()};
            platform::ScriptKeys(Setup, Keys + std::string(40, ' ') + "q");
            const int Status = platform::RunHeadless([] { RunViewer(KombixConfiguration); }, Setup).ExitStatus;
            EXPECT_TRUE(Status >= platform::ExitQuit && Status <= platform::ExitInputEnded)
                << Keys << ": " << Status;
        }
}

using testing_support::Nobody;

// Gives the file to the unprivileged user below when the tests run as root.
void HandToUnprivilegedUser(const fs::path& File) {
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(File.c_str(), Nobody, Nobody), 0) << File;
    }
}

// Made unreadable between two passes, or during output: the open file is read to its end, and
// the re-open fails as for a removed file.
TEST(HelpFilePermissions, UnreadableFileIsReadToItsEndThenGivesTheOEReport) {
    for (const int Lines : {SmallSection, LargeSection}) {
        FilesTestDirectory Directory;
        Directory.Write("KOMBIX.HLP", HelpFile("Issue A", Lines));
        HandToUnprivilegedUser(Directory.Path);
        HandToUnprivilegedUser(Directory.Path / "KOMBIX.HLP");
        testing_support::InUnprivilegedChild([&] {
            platform::HeadlessSetup Setup{.Directory = Directory.Name()};
            platform::ScriptKeys(Setup, "1y" + std::string(150, ' ') + "q");
            Setup.OnWait = [&](int Wait) {
                if (Wait == ChangeAtWait) fs::permissions(Directory.Path / "KOMBIX.HLP", fs::perms::none);
            };
            const platform::HeadlessResult Run = platform::RunHeadless([] { RunViewer(KombixConfiguration); }, Setup);
            EXPECT_EQ(Run.ExitStatus, platform::ExitRunTimeError);
            EXPECT_EQ(LastLineShown(Run.Console), Lines);
            EXPECT_NE(Run.Console.find("ERROR OE AT IP "), std::string::npos);
            ASSERT_TRUE(platform::Machine.Fault);
            EXPECT_EQ(platform::Machine.Fault->Reason, "cannot be opened: " + platform::SystemReason(EACCES));
        });
    }
}

// A block read the system refuses: the reads before it count and fail at the given one.
int ReadsBeforeFailure = 0;
long FailingRead(int Descriptor, void* Buffer, std::size_t Size) {
    if (--ReadsBeforeFailure == 0) {
        errno = EIO;
        return -1;
    }
    return ::read(Descriptor, Buffer, Size);
}

// A read error, at the start or in the middle of a section, is never taken for the end of the
// file (which would end the section early and go back to the menu as if nothing happened): the
// "OE" report, the run-time error status, and the system's reason for the line on standard error.
TEST(HelpFileReadError, IsReportedNeverTakenForTheEnd) {
    FilesTestDirectory Directory;
    Directory.Write("KOMBIX.HLP", HelpFile("Issue A", LargeSection));
    const platform::SystemReadCall Saved = platform::SystemRead;
    struct {
        int FailingRead;
        int LastLine;
    } const Cases[] = {{1, 0}, {2, LinesInFirstBlock}};
    for (const auto& Case : Cases) {
        ReadsBeforeFailure = Case.FailingRead;
        platform::SystemRead = FailingRead;
        platform::HeadlessSetup Setup{.Directory = Directory.Name()};
        platform::ScriptKeys(Setup, "1n q");
        const platform::HeadlessResult Run = platform::RunHeadless([] { RunViewer(KombixConfiguration); }, Setup);
        platform::SystemRead = Saved;
        EXPECT_EQ(Run.ExitStatus, platform::ExitRunTimeError) << Case.FailingRead;
        EXPECT_EQ(LastLineShown(Run.Console), Case.LastLine);
        EXPECT_TRUE(Run.Console.ends_with("\r\nERROR OE AT IP 0461H")) << Case.FailingRead;
        ASSERT_TRUE(platform::Machine.Fault);
        EXPECT_EQ(platform::Machine.Fault->File, "KOMBIX.HLP");
        EXPECT_EQ(platform::Machine.Fault->Reason, "cannot be read: " + platform::SystemReason(EIO));
    }
}

}  // namespace
}  // namespace orvex

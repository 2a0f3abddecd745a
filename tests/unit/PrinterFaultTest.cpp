// The whole viewer printing to a real printer device that fails or that someone planted: a file
// it may not create, a command that ends at once or does not exist, a link, a FIFO, a directory,
// the help file under another name. Each printer run tells the failure once until a key, nothing
// is written anywhere it should not be, the status lines never say printed after the failure,
// the screens keep their layout, and the viewer goes on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/PrinterDevice.h"
#include "platform/headless/HeadlessHost.h"
#include "shell/Viewer.h"
#include "state/BuildConfiguration.h"
#include "tests/unit/FilesTestDirectory.h"
#include "tests/unit/UnprivilegedChild.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

using testing_support::Nobody;

const std::string HelpFile =
    "Issue A\r\n3\r\nPRINTOK\r\nTITLE: Printer faults\r\n~\r\n 1 One\r\n 2 Two\r\n~\r\nONE\r\n~\r\nTWO\r\n~\r\n";
// Section 1 to the printer without pauses, a key for the failure, which ends the run, and one
// more: a command's end may be seen only at the run's end, after [ANY KEY] took the first, else
// the menu refuses it; the same for section 2; then quit.
const std::string Keys = "p1 nxxp2 nxxq";

int Count(const std::string& Text, const std::string& Part) {
    int Found = 0;
    for (auto At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1)) ++Found;
    return Found;
}

std::string FileBytes(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Entries(const fs::path& Directory) {
    std::vector<std::string> Names;
    for (const auto& Entry : fs::directory_iterator(Directory)) Names.push_back(Entry.path().filename());
    std::sort(Names.begin(), Names.end());
    return Names;
}

// The run under test; in a child process as an unprivileged user when the case needs one and
// the tests run as root. Failures in the child come back as its exit status.
void InChildIf(bool Needed, const std::function<void()>& Body) {
    if (!Needed || ::geteuid() != 0) {
        Body();
        return;
    }
    testing_support::InUnprivilegedChild(Body);
}

class PrinterFaultTest : public testing::Test {
protected:
    void SetUp() override {
        OldPipeAction = std::signal(SIGPIPE, SIG_IGN);  // as the terminal host has it
        Directory.Write("KOMBIX.HLP", HelpFile);
    }
    void TearDown() override { std::signal(SIGPIPE, OldPipeAction); }

    platform::HeadlessResult RunKombix(platform::PrinterDevice& Device, const std::string& Script,
                                       std::function<void(int Wait)> OnWait = nullptr) {
        platform::HeadlessSetup Setup{.Directory = Directory.Name(), .OnWait = std::move(OnWait), .Device = &Device};
        platform::ScriptKeys(Setup, Script);
        return platform::RunHeadless([] { RunViewer(KombixConfiguration); }, std::move(Setup));
    }

    FilesTestDirectory Directory;
    void (*OldPipeAction)(int) = SIG_DFL;
};

struct DeviceFault {
    const char* Name;
    std::function<std::string(const fs::path&)> Prepare;  // makes the directory ready, gives the setting
    std::string Reason;
    bool Unprivileged = false;  // needs a user for whom permissions count
};

void PrintTo(const DeviceFault& Case, std::ostream* Out) { *Out << Case.Name; }

class FailingDevice : public PrinterFaultTest, public testing::WithParamInterface<DeviceFault> {};

TEST_P(FailingDevice, ToldOncePerPrinterRunAndTheViewerGoesOn) {
    const DeviceFault& Case = GetParam();
    platform::PrinterDevice Device{Case.Prepare(Directory.Path), Directory.Name()};
    if (Case.Unprivileged && ::geteuid() == 0) {
        ASSERT_EQ(::chown(Directory.Path.c_str(), Nobody, Nobody), 0);
        fs::permissions(Directory.Path, fs::perms::owner_read | fs::perms::owner_exec);
    }

    InChildIf(Case.Unprivileged, [&] {
        const platform::HeadlessResult Run = RunKombix(Device, Keys);
        const std::string& Console = Run.Console;
        EXPECT_EQ(Run.ExitStatus, platform::ExitQuit);
        EXPECT_EQ(Count(Console, "Printer device " + Device.Setting + ": " + Case.Reason), 2) << Console;
        EXPECT_LE(Count(Console, "[ANY KEY]"), 4);
        EXPECT_EQ(Run.PrinterRunsEnded, 2);
        EXPECT_EQ(Device.Descriptor, -1);
        EXPECT_EQ(Device.ChildProcess, -1);
        EXPECT_NE(Run.Printer.find("TWO\r\n"), std::string::npos) << "the second run was not printed";
        EXPECT_EQ(Entries(Directory.Path), std::vector<std::string>{"KOMBIX.HLP"});
    });
}

INSTANTIATE_TEST_SUITE_P(
    Devices, FailingDevice,
    testing::Values(
        // As in the installed examples' directory, which the user may not write.
        DeviceFault{"DirectoryWithoutWritePermission", [](const fs::path&) { return std::string("PRN.TXT"); },
                    "Permission denied", true},
        DeviceFault{"CommandEndingAtOnce", [](const fs::path&) { return std::string("|exit 1"); },
                    "command ended with status 1"},
        DeviceFault{"CommandThatDoesNotExist", [](const fs::path&) { return std::string("|orvex-no-such-spooler"); },
                    "/bin/sh: 1: orvex-no-such"}),  // the shell's words, cut to the row
    [](const auto& Info) { return std::string(Info.param.Name); });

// Files planted under the printer device's name, as another user of a shared directory could:
// each is refused with the message, and nothing is written to it, through it or beside it.
struct PlantedFile {
    const char* Name;
    // Plants the file in the directory (with a place outside it for targets); gives the setting.
    std::function<std::string(const fs::path& Directory, const fs::path& Elsewhere)> Plant;
    std::string Reason;
    bool FifoReader = false;  // a reader holds the planted FIFO open, so an open would succeed
};

void PrintTo(const PlantedFile& Case, std::ostream* Out) { *Out << Case.Name; }

class PlantedPrinterFile : public PrinterFaultTest, public testing::WithParamInterface<PlantedFile> {};

TEST_P(PlantedPrinterFile, RefusedAndNothingWritten) {
    const PlantedFile& Case = GetParam();
    FilesTestDirectory Elsewhere;
    Elsewhere.Write("victim", "the victim's own lines\n");
    platform::PrinterDevice Device{Case.Plant(Directory.Path, Elsewhere.Path), Directory.Name()};
    const auto Here = Entries(Directory.Path);
    const auto There = Entries(Elsewhere.Path);

    const int Reader = Case.FifoReader ? ::open((Directory.Path / "PRN.TXT").c_str(), O_RDONLY | O_NONBLOCK) : -1;

    const platform::HeadlessResult Run = RunKombix(Device, Keys);
    EXPECT_EQ(Run.ExitStatus, platform::ExitQuit);
    EXPECT_EQ(Count(Run.Console, "Printer device " + Device.Setting + ": " + Case.Reason + "  [ANY KEY]"), 2)
        << Run.Console;
    EXPECT_EQ(FileBytes(Directory.Path / "KOMBIX.HLP"), HelpFile);
    EXPECT_EQ(FileBytes(Elsewhere.Path / "victim"), "the victim's own lines\n");
    EXPECT_EQ(Entries(Directory.Path), Here);
    EXPECT_EQ(Entries(Elsewhere.Path), There);
    if (Reader >= 0) {
        char Byte;
        EXPECT_LE(::read(Reader, &Byte, 1), 0) << "the FIFO was written to";
        ::close(Reader);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlantedPrinterFile,
    testing::Values(
        PlantedFile{"LinkToAFileElsewhere",
                    [](const fs::path& Directory, const fs::path& Elsewhere) {
                        fs::create_symlink(Elsewhere / "victim", Directory / "PRN.TXT");
                        return std::string("PRN.TXT");
                    },
                    "not a regular file"},
        PlantedFile{"DanglingLink",
                    [](const fs::path& Directory, const fs::path& Elsewhere) {
                        fs::create_symlink(Elsewhere / "created", Directory / "PRN.TXT");
                        return std::string("PRN.TXT");
                    },
                    "not a regular file"},
        PlantedFile{"LinkToTheTerminal",
                    [](const fs::path& Directory, const fs::path&) {
                        fs::create_symlink("/dev/tty", Directory / "PRN.TXT");
                        return std::string("PRN.TXT");
                    },
                    "not a regular file"},
        PlantedFile{"FifoWithAReader",
                    [](const fs::path& Directory, const fs::path&) {
                        ::mkfifo((Directory / "PRN.TXT").c_str(), 0666);
                        return std::string("PRN.TXT");
                    },
                    "not a regular file", true},
        // An open that waited for a reader would never end.
        PlantedFile{"FifoWithoutAReader",
                    [](const fs::path& Directory, const fs::path&) {
                        ::mkfifo((Directory / "PRN.TXT").c_str(), 0666);
                        return std::string("PRN.TXT");
                    },
                    "not a regular file"},
        PlantedFile{"Directory",
                    [](const fs::path& Directory, const fs::path&) {
                        fs::create_directory(Directory / "PRN.TXT");
                        return std::string("PRN.TXT");
                    },
                    "not a regular file"},
        // A user of a shared directory leaves a PRN.TXT that all may write, to read the printout.
        PlantedFile{"AnotherUsersFile",
                    [](const fs::path& Directory, const fs::path&) {
                        std::ofstream(Directory / "PRN.TXT") << "";
                        EXPECT_EQ(::chown((Directory / "PRN.TXT").c_str(), ::geteuid() + 4242, ::getegid()), 0);
                        ::chmod((Directory / "PRN.TXT").c_str(), 0622);
                        return std::string("PRN.TXT");
                    },
                    "belongs to another user"},
        // A second name of the victim's own file (their ~/.bashrc) would get the printout appended.
        PlantedFile{"HardLinkToAFileElsewhere",
                    [](const fs::path& Directory, const fs::path& Elsewhere) {
                        fs::create_hard_link(Elsewhere / "victim", Directory / "PRN.TXT");
                        return std::string("PRN.TXT");
                    },
                    "has other names"},
        PlantedFile{"HardLinkToTheHelpFile",
                    [](const fs::path& Directory, const fs::path&) {
                        fs::create_hard_link(Directory / "KOMBIX.HLP", Directory / "PRN.TXT");
                        return std::string("PRN.TXT");
                    },
                    "the help file itself"},
        PlantedFile{"TheHelpFileNamedAsTheDevice", [](const fs::path&, const fs::path&) { return std::string("KOMBIX.HLP"); },
                    "the help file itself"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Keeps the screens of a run, one per key wait, each row without its trailing blanks.
std::function<void(int Wait)> ScreensAtWaits(std::vector<std::string>& Screens) {
    return [&Screens](int) {
        std::string Screen;
        for (int Row = 0; Row < platform::ScreenRows; ++Row) {
            std::string Text = platform::ScreenRowText(Row);
            Text.erase(Text.find_last_not_of(' ') + 1);
            Screen += Text + '\n';
        }
        Screens.push_back(Screen);
    };
}

struct EndedRun {
    const char* Name;
    std::string Keys;     // all sections with pauses, the key for the message, then quit
    bool CoverPrinted;    // the failure comes after the cover page
};

void PrintTo(const EndedRun& Case, std::ostream* Out) { *Out << Case.Name; }

class DeviceFailureEndsTheRun : public PrinterFaultTest, public testing::WithParamInterface<EndedRun> {};

// All sections with pauses on a device that fails: the message stays until a key, then the menu
// comes back at once; no further ready prompt, pause or status line, and nothing after the
// failure is called printed. Until the failure every screen is the one a working device gives.
TEST_P(DeviceFailureEndsTheRun, TheMenuComesBackAfterTheMessage) {
    const EndedRun& Case = GetParam();
    std::vector<std::string> Working;
    platform::PrinterDevice WorkingDevice{"PRN.TXT", Directory.Name()};
    const platform::HeadlessResult WorkingRun = RunKombix(WorkingDevice, "pa y   q", ScreensAtWaits(Working));
    ASSERT_EQ(WorkingRun.ExitStatus, platform::ExitQuit);
    ASSERT_NE(WorkingRun.Console.find("Section 2 of 2 printed...  "), std::string::npos);
    const std::size_t CoverEnd = WorkingRun.Printer.find('\f');
    fs::remove(Directory.Path / "PRN.TXT");

    std::string Message;
    rlimit Before{};
    ::getrlimit(RLIMIT_FSIZE, &Before);
    if (Case.CoverPrinted) {
        // The file takes the cover page and no more, as a disk that fills up there.
        rlimit Small = Before;
        Small.rlim_cur = CoverEnd + 1;
        ::setrlimit(RLIMIT_FSIZE, &Small);
        Message = "Printer device PRN.TXT: File too large  [ANY KEY]";
    } else {
        fs::create_directory(Directory.Path / "PRN.TXT");
        Message = "Printer device PRN.TXT: not a regular file  [ANY KEY]";
    }
    std::vector<std::string> Failing;
    platform::PrinterDevice FailingDevice{"PRN.TXT", Directory.Name()};
    const platform::HeadlessResult Run = RunKombix(FailingDevice, Case.Keys, ScreensAtWaits(Failing));
    ::setrlimit(RLIMIT_FSIZE, &Before);

    EXPECT_EQ(Run.ExitStatus, platform::ExitQuit);
    EXPECT_TRUE(Run.KeysLeft.empty()) << "keys were left: the run asked for fewer than the script gives";
    EXPECT_EQ(Count(Run.Console, Message), 1) << Run.Console;
    EXPECT_EQ(Count(Run.Console, "printed...  "), Case.CoverPrinted ? 1 : 0) << Run.Console;
    EXPECT_EQ(Count(Run.Console, "[Press Any Key When Printer Ready]"), Case.CoverPrinted ? 1 : 0) << Run.Console;
    ASSERT_GE(Failing.size(), 2u);
    const std::size_t AtMessage = Failing.size() - 2;
    EXPECT_NE(Failing[AtMessage].find(Message), std::string::npos) << Failing[AtMessage];
    EXPECT_NE(Failing.back().find("ENTER A MENU OPTION"), std::string::npos) << Failing.back();
    for (std::size_t Wait = 0; Wait < AtMessage; ++Wait)
        EXPECT_EQ(Failing[Wait], Working[Wait]) << "at key wait " << Wait + 1;
}

INSTANTIATE_TEST_SUITE_P(Failures, DeviceFailureEndsTheRun,
                         testing::Values(EndedRun{"AtTheFirstByte", "pa yxq", false},
                                         EndedRun{"AfterTheCoverPage", "pa y xq", true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace orvex

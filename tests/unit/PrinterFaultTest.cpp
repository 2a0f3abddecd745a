// The whole viewer printing to a real printer device that fails or that someone planted: a file
// it may not create, a command that ends at once or does not exist, a link, a FIFO, a directory,
// the help file under another name. Each printer run tells the failure once until a key, nothing
// is written anywhere it should not be, the status lines never say printed after the failure,
// the screens keep their layout, and the viewer goes on.
#include <gtest/gtest.h>

#include <fcntl.h>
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
// Section 1 to the printer without pauses, a key for the failure, [ANY KEY]; the same for
// section 2; then quit.
const std::string Keys = "p1 nx p2 nx q";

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
        EXPECT_EQ(Count(Console, "[ANY KEY]"), 4);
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
        DeviceFault{"CommandEndingAtOnce", [](const fs::path&) { return std::string("|exit 1"); }, "command ended"},
        DeviceFault{"CommandThatDoesNotExist", [](const fs::path&) { return std::string("|orvex-no-such-spooler"); },
                    "command ended"}),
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
                    "Is a directory"},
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

std::string Replaced(std::string Text, const std::string& From, const std::string& To) {
    for (auto At = Text.find(From); At != std::string::npos; At = Text.find(From, At + To.size()))
        Text.replace(At, From.size(), To);
    return Text;
}

// All sections with pauses on a device that fails at its first byte: after the message and its
// key every screen is the one a working device gives, except that each status line says "not
// printed"; and no status line says printed.
TEST_F(PrinterFaultTest, StatusLinesSayNotPrintedAndScreensKeepTheirLayout) {
    const std::string AllSectionsWithPauses = "pa y   q";  // the printer-ready prompts take blanks
    std::vector<std::string> Working;
    platform::PrinterDevice WorkingDevice{"PRN.TXT", Directory.Name()};
    const platform::HeadlessResult WorkingRun = RunKombix(WorkingDevice, AllSectionsWithPauses, ScreensAtWaits(Working));
    ASSERT_EQ(WorkingRun.ExitStatus, platform::ExitQuit);
    const std::string WorkingConsole = WorkingRun.Console;
    ASSERT_NE(WorkingConsole.find("Section 2 of 2 printed...  "), std::string::npos);

    fs::remove(Directory.Path / "PRN.TXT");
    fs::create_directory(Directory.Path / "PRN.TXT");
    std::vector<std::string> Failing;
    platform::PrinterDevice FailingDevice{"PRN.TXT", Directory.Name()};
    const platform::HeadlessResult FailingRun = RunKombix(FailingDevice, "pa yx   q", ScreensAtWaits(Failing));
    ASSERT_EQ(FailingRun.ExitStatus, platform::ExitQuit);
    const std::string& Console = FailingRun.Console;

    const std::string Message = "Printer device PRN.TXT: Is a directory  [ANY KEY]";
    EXPECT_EQ(Count(Console, Message), 1);
    EXPECT_EQ(Count(Console, "not printed...  "), 3) << Console;  // the cover page and two sections
    EXPECT_EQ(Count(Console, "printed...  "), 3) << "a status line says printed";
    ASSERT_EQ(Failing.size(), Working.size() + 1);
    EXPECT_NE(Failing[4].find(Message), std::string::npos) << Failing[4];
    Failing.erase(Failing.begin() + 4);
    for (std::size_t Wait = 0; Wait < Working.size(); ++Wait)
        EXPECT_EQ(Replaced(Failing[Wait], "not printed", "printed"), Working[Wait]) << "at key wait " << Wait + 1;
}

}  // namespace
}  // namespace orvex

// The whole viewer printing to a real printer device that fails: a file it may not create, a
// full device, a command that ends at once, a command that does not exist. Each printer run
// gives one console line naming the device, the output and the menu go on as usual, and the
// program quits normally; a working device gets every printed byte.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

#include "config/BuildConfiguration.h"
#include "platform/PrinterDevice.h"
#include "platform/headless/HeadlessHost.h"
#include "shell/Viewer.h"
#include "tests/unit/FilesTestDirectory.h"
#include "tests/unit/UnprivilegedChild.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using platform::Headless;

using testing_support::Nobody;

const std::string HelpFile =
    "Issue A\r\n3\r\nPRINTOK\r\nTITLE: Printer faults\r\n~\r\n 1 One\r\n 2 Two\r\n~\r\nONE\r\n~\r\nTWO\r\n~\r\n";
// Section 1 to the printer without pauses, [ANY KEY], the same for section 2, then quit.
const std::string Keys = "p1 n p2 n q";

struct DeviceFault {
    const char* Name;
    std::function<std::string(const fs::path&)> Prepare;  // makes the directory ready, gives the setting
    bool Unprivileged = false;  // needs a user for whom permissions count
};

void PrintTo(const DeviceFault& Case, std::ostream* Out) { *Out << Case.Name; }

int Count(const std::string& Text, const std::string& Part) {
    int Found = 0;
    for (auto At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1)) ++Found;
    return Found;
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

class PrinterFault : public testing::TestWithParam<DeviceFault> {
protected:
    void SetUp() override { OldPipeAction = std::signal(SIGPIPE, SIG_IGN); }  // as the terminal host has it
    void TearDown() override { std::signal(SIGPIPE, OldPipeAction); }
    void (*OldPipeAction)(int) = SIG_DFL;
};

TEST_P(PrinterFault, OneConsoleLinePerPrinterRunAndTheViewerGoesOn) {
    const DeviceFault& Case = GetParam();
    FilesTestDirectory Directory;
    Directory.Write("KOMBIX.HLP", HelpFile);
    platform::PrinterDevice Device{Case.Prepare(Directory.Path), Directory.Name()};
    if (Case.Unprivileged && ::geteuid() == 0) {
        ASSERT_EQ(::chown(Directory.Path.c_str(), Nobody, Nobody), 0);
        fs::permissions(Directory.Path, fs::perms::owner_read | fs::perms::owner_exec);
    }

    InChildIf(Case.Unprivileged, [&] {
        platform::ScriptKeys(Keys);
        Headless.Device = &Device;
        const int Status = platform::RunHeadless([] { RunViewer(KombixConfiguration); }, {}, Directory.Name());

        const std::string& Console = Headless.Console;
        EXPECT_EQ(Status, platform::ExitQuit);
        EXPECT_EQ(Count(Console, "\r\nPrinter device " + Device.Setting + ": "), 2) << Console;
        EXPECT_EQ(Count(Console, "[ANY KEY]"), 2);
        EXPECT_EQ(Headless.PrinterRunsEnded, 2);
        EXPECT_EQ(Device.Descriptor, -1);
        EXPECT_EQ(Device.ChildProcess, -1);
        EXPECT_NE(Headless.Printer.find("TWO\r\n"), std::string::npos) << "the second run was not printed";
    });
}

INSTANTIATE_TEST_SUITE_P(
    Devices, PrinterFault,
    testing::Values(DeviceFault{"DirectoryWithoutWritePermission", [](const fs::path&) { return std::string("PRN.TXT"); },
                                true},
                    DeviceFault{"FullDevice", [](const fs::path&) { return std::string("/dev/full"); }},
                    DeviceFault{"CommandEndingAtOnce", [](const fs::path&) { return std::string("|false"); }},
                    DeviceFault{"CommandThatDoesNotExist",
                                [](const fs::path&) { return std::string("|orvex-no-such-spooler"); }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The same two runs on a working device: every byte the viewer printed is in the file, in order,
// and the console holds no printer line.
TEST(PrinterRuns, WorkingDeviceGetsEveryPrintedByte) {
    FilesTestDirectory Directory;
    Directory.Write("KOMBIX.HLP", HelpFile);
    platform::PrinterDevice Device{"PRN.TXT", Directory.Name()};
    platform::ScriptKeys(Keys);
    Headless.Device = &Device;

    EXPECT_EQ(platform::RunHeadless([] { RunViewer(KombixConfiguration); }, {}, Directory.Name()),
              platform::ExitQuit);
    std::ifstream In(Directory.Path / "PRN.TXT", std::ios::binary);
    const std::string Printed{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    EXPECT_EQ(Printed, Headless.Printer);
    EXPECT_NE(Printed.find("ONE\r\n"), std::string::npos);
    EXPECT_EQ(Headless.Console.find("Printer device"), std::string::npos);
}

}  // namespace
}  // namespace orvex

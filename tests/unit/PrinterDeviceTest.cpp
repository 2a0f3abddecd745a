// The printer device: a file appended to across runs, a command fed through a pipe, and the one
// console line a failing run gives.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

#include "platform/PrinterDevice.h"
#include "platform/headless/HeadlessHost.h"

namespace orvex::platform {
namespace {

namespace fs = std::filesystem;

// A fresh directory per test, with the console of a headless run and SIGPIPE ignored as the
// host ignores it.
class PrinterDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        std::string Pattern = testing::TempDir() + "orvex-printer-XXXXXX";
        ASSERT_NE(::mkdtemp(Pattern.data()), nullptr) << std::strerror(errno);
        Directory = Pattern;
        OldPipeAction = std::signal(SIGPIPE, SIG_IGN);
        StartHeadless();
    }
    void TearDown() override {
        std::signal(SIGPIPE, OldPipeAction);
        std::error_code Ignored;
        fs::permissions(Directory, fs::perms::owner_all, Ignored);
        fs::remove_all(Directory, Ignored);
    }

    PrinterDevice Device(std::string Setting) const { return PrinterDevice{std::move(Setting), Directory.string()}; }

    std::string FileBytes(const std::string& Name) const {
        std::ifstream In(Directory / Name, std::ios::binary);
        return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    }

    fs::path Directory;
    void (*OldPipeAction)(int) = SIG_DFL;
};

std::string AllHighBytes() {
    std::string Bytes;
    for (int Code = 128; Code <= 255; ++Code) Bytes += static_cast<char>(Code);
    return Bytes;
}

std::string EveryByteMany() {
    std::string Bytes;
    for (int Round = 0; Round < 1200; ++Round)
        for (int Code = 0; Code <= 255; ++Code) Bytes += static_cast<char>(Code ^ Round);
    return Bytes;  // about 300 KB: more than a pipe holds, so writes block and come back partial
}

TEST_F(PrinterDeviceTest, FileGetsEveryByteUnchangedAndInOrderAcrossRuns) {
    std::ofstream(Directory / "PRN.TXT", std::ios::binary) << "earlier\r\n";
    PrinterDevice Printer = Device("PRN.TXT");

    PrinterDeviceWrite(Printer, "Title\r\n");
    EXPECT_EQ(FileBytes("PRN.TXT"), "earlier\r\nTitle\r\n") << "bytes still held back after the write";
    PrinterDeviceWrite(Printer, "\f" + AllHighBytes());
    PrinterDeviceEndRun(Printer);
    EXPECT_EQ(Printer.Descriptor, -1);

    PrinterDeviceWrite(Printer, "second run\r\n\f");
    PrinterDeviceEndRun(Printer);

    EXPECT_EQ(FileBytes("PRN.TXT"), "earlier\r\nTitle\r\n\f" + AllHighBytes() + "second run\r\n\f");
    EXPECT_EQ(Headless.Console, "");
}

TEST_F(PrinterDeviceTest, CommandReceivesEveryByte) {
    PrinterDevice Printer = Device("|cat > '" + (Directory / "OUT.BIN").string() + "'");
    const std::string Bytes = EveryByteMany();

    PrinterDeviceWrite(Printer, Bytes.substr(0, 1000));
    PrinterDeviceWrite(Printer, Bytes.substr(1000));
    PrinterDeviceEndRun(Printer);

    EXPECT_EQ(Printer.ChildProcess, -1);
    EXPECT_EQ(Printer.Descriptor, -1);
    EXPECT_TRUE(FileBytes("OUT.BIN") == Bytes) << "the command's file differs from the bytes sent";
    EXPECT_EQ(Headless.Console, "");
}

struct FailureCase {
    const char* Name;
    // Prepares the directory and gives the setting.
    std::function<std::string(const fs::path&)> Prepare;
    std::string Reason;  // the start of the reason after "setting: "
    bool NeedsPermissions = false;
};

void PrintTo(const FailureCase& Case, std::ostream* Out) { *Out << Case.Name; }

class PrinterDeviceFailure : public PrinterDeviceTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(PrinterDeviceFailure, GivesOneConsoleLinePerRunAndGoesOn) {
    const auto& Case = GetParam();
    if (Case.NeedsPermissions && ::geteuid() == 0) GTEST_SKIP() << "root writes into any directory";
    PrinterDevice Printer = Device(Case.Prepare(Directory));
    const std::string Line = "\r\nPrinter device " + Printer.Setting + ": " + Case.Reason;

    for (int Run = 1; Run <= 2; ++Run) {
        Headless.Console.clear();
        PrinterDeviceWrite(Printer, "first line\r\n");
        PrinterDeviceWrite(Printer, EveryByteMany());
        PrinterDeviceWrite(Printer, "\f");
        PrinterDeviceEndRun(Printer);

        const std::string& Console = Headless.Console;
        EXPECT_EQ(Console.substr(0, Line.size()), Line) << "run " << Run;
        ASSERT_GE(Console.size(), 2u);
        EXPECT_EQ(Console.substr(Console.size() - 2), "\r\n") << "run " << Run;
        EXPECT_EQ(Console.find('\n', 2), Console.size() - 1) << "one line only: " << Console;
        EXPECT_FALSE(Printer.Failed);
        EXPECT_EQ(Printer.Descriptor, -1);
        EXPECT_EQ(Printer.ChildProcess, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Devices, PrinterDeviceFailure,
    testing::Values(
        FailureCase{"SettingNamesADirectory",
                    [](const fs::path& Directory) {
                        fs::create_directory(Directory / "PRN.TXT");
                        return std::string("PRN.TXT");
                    },
                    std::strerror(EISDIR)},
        FailureCase{"DirectoryWithoutWritePermission",
                    [](const fs::path& Directory) {
                        fs::permissions(Directory, fs::perms::owner_read | fs::perms::owner_exec);
                        return std::string("PRN.TXT");
                    },
                    std::strerror(EACCES), true},
        FailureCase{"FullDeviceThroughALink",
                    [](const fs::path& Directory) {
                        fs::create_symlink("/dev/full", Directory / "PRN.TXT");
                        return std::string("PRN.TXT");
                    },
                    std::strerror(ENOSPC)},
        FailureCase{"FullDeviceByAbsoluteSetting", [](const fs::path&) { return std::string("/dev/full"); },
                    std::strerror(ENOSPC)},
        FailureCase{"CommandThatFails", [](const fs::path&) { return std::string("|false"); }, "command ended"},
        FailureCase{"CommandThatReadsEverythingThenFails",
                    [](const fs::path&) { return std::string("|cat > /dev/null; exit 3"); },
                    "command ended with status 3"},
        FailureCase{"CommandThatDoesNotExist",
                    [](const fs::path&) { return std::string("|orvex-no-such-spooler-here"); }, "command ended"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace orvex::platform

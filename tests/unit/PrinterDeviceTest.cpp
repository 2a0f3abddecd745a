// The printer device: a file appended to across runs, a command fed through a pipe, the failure a
// run tells once until a key, and the waits that a signal ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <utility>

#include "platform/Cp437.h"
#include "platform/PrinterDevice.h"
#include "platform/PrinterSetting.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/terminal/TerminalSignals.h"
#include "tests/unit/UnprivilegedChild.h"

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
    const HeadlessResult& Headless = HeadlessSoFar();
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
    EXPECT_EQ(FileBytes("PRN.TXT"), "earlier\r\n") << "a small write went out before its block was full";
    PrinterDeviceFlush(Printer);
    EXPECT_EQ(FileBytes("PRN.TXT"), "earlier\r\nTitle\r\n") << "bytes still held back after the flush";
    PrinterDeviceWrite(Printer, "\f" + AllHighBytes());
    PrinterDeviceEndRun(Printer);
    EXPECT_EQ(Printer.Descriptor, -1);

    PrinterDeviceWrite(Printer, "second run\r\n\f");
    EXPECT_FALSE(PrinterDeviceFailed(Printer));
    PrinterDeviceEndRun(Printer);

    EXPECT_EQ(FileBytes("PRN.TXT"), "earlier\r\nTitle\r\n\f" + AllHighBytes() + "second run\r\n\f");
    EXPECT_EQ(Headless.Console, "");
}

// The program's end by a signal hands on what is held: nothing printed is lost, and a command
// that takes nothing more is not waited for.
TEST_F(PrinterDeviceTest, EndBySignalKeepsTheHeldBytes) {
    PrinterDevice File = Device("PRN.TXT");
    PrinterDeviceWrite(File, "held back\r\n");
    PrinterDevice Stalled = Device("|exec sleep 600");
    const std::string Block(60000, 'x');  // less than a block and less than the pipe holds
    PrinterDeviceWrite(Stalled, Block);
    PrinterDeviceFlush(Stalled);           // the pipe is nearly full now
    PrinterDeviceWrite(Stalled, Block);    // held: it would wait for room
    const pid_t Command = Stalled.ChildProcess;
    NoteSignal(SIGTERM);
    PrinterDeviceClose(File);
    PrinterDeviceClose(Stalled);
    StartHeadless();  // the signal noted is forgotten
    EXPECT_EQ(FileBytes("PRN.TXT"), "held back\r\n");
    EXPECT_EQ(Stalled.ChildProcess, -1);
    if (Command > 0) ::kill(-Command, SIGKILL);
}

TEST_F(PrinterDeviceTest, NewFileTakesTheUsersUmask) {
    const mode_t Before = ::umask(027);
    PrinterDevice Printer = Device("PRN.TXT");
    PrinterDeviceWrite(Printer, "x");
    PrinterDeviceEndRun(Printer);
    ::umask(Before);
    EXPECT_EQ(fs::status(Directory / "PRN.TXT").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(PrinterDeviceTest, CommandReceivesEveryByte) {
    PrinterDevice Printer = Device("|cat > '" + (Directory / "OUT.BIN").string() + "'");
    const std::string Bytes = EveryByteMany();

    PrinterDeviceWrite(Printer, Bytes.substr(0, 1000));
    PrinterDeviceWrite(Printer, Bytes.substr(1000));
    EXPECT_FALSE(PrinterDeviceFailed(Printer));
    PrinterDeviceEndRun(Printer);

    EXPECT_EQ(Printer.ChildProcess, -1);
    EXPECT_EQ(Printer.Descriptor, -1);
    EXPECT_TRUE(FileBytes("OUT.BIN") == Bytes) << "the command's file differs from the bytes sent";
    EXPECT_EQ(Headless.Console, "");
}

// Each byte as its glyph's character, CR, LF, form feed and tab as they are, for a file and for
// a command alike.
TEST_F(PrinterDeviceTest, Utf8ForAFileAndACommand) {
    std::string Bytes;
    for (int Code = 0; Code <= 255; ++Code) Bytes += static_cast<char>(Code);
    Bytes += "\r\n\f";
    for (const std::string& Setting : {std::string("PRN.TXT"), "|cat > '" + (Directory / "OUT.TXT").string() + "'"}) {
        PrinterDevice Printer = Device(Setting);
        Printer.Characters = PrinterCharacters::Utf8;
        PrinterDeviceWrite(Printer, Bytes);
        PrinterDeviceEndRun(Printer);
        EXPECT_EQ(FileBytes(Setting == "PRN.TXT" ? "PRN.TXT" : "OUT.TXT"), PrintedUtf8(Bytes)) << Setting;
    }
    EXPECT_EQ(PrintedUtf8("\x1b[2J\a\t\xc9\xcd\r\n\f"), "\u2190[2J\u2022\t\u2554\u2550\r\n\f");
    EXPECT_EQ(Headless.Console, "");
}

TEST_F(PrinterDeviceTest, CharsetSetting) {
    const std::pair<const char*, PrinterCharacters> Cases[] = {
        {nullptr, PrinterCharacters::Pc},          {"", PrinterCharacters::Pc},
        {"cp437", PrinterCharacters::Pc},          {"CP437", PrinterCharacters::Pc},
        {"utf-8", PrinterCharacters::Utf8},        {"UTF-8", PrinterCharacters::Utf8},
        {"utf8", PrinterCharacters::Utf8},         {"latin1", PrinterCharacters::Unknown},
        {"utf-16", PrinterCharacters::Unknown},
    };
    for (const auto& [Value, Expected] : Cases) {
        if (Value)
            ::setenv("ORVEX_PRINTER_CHARSET", Value, 1);
        else
            ::unsetenv("ORVEX_PRINTER_CHARSET");
        EXPECT_EQ(ChosenPrinterCharacters(), Expected) << (Value ? Value : "unset");
    }
    ::unsetenv("ORVEX_PRINTER_CHARSET");
}

// A run smaller than a pipe holds goes to a command that ends without reading it all: the bytes
// it left are seen at the run's end, and the run has failed whatever the command's status.
TEST_F(PrinterDeviceTest, BytesLeftUnreadAreAFailure) {
    for (const std::string& Setting : {std::string("|exit 0"), "|head -c 100 > '" + (Directory / "got").string() + "'"}) {
        HeadlessSetup OneKey;
        ScriptKeys(OneKey, "x");
        StartHeadless(OneKey);
        PrinterDevice Printer = Device(Setting);
        PrinterDeviceWrite(Printer, std::string(7000, 'x'));
        PrinterDeviceEndRun(Printer);
        EXPECT_NE(Headless.Console.find(": command ended before it read everything  [ANY KEY]"), std::string::npos)
            << Setting << ": " << Headless.Console;
    }
}

// Every printer run to a *.pdf device is a PDF of its own: the name, or the name with -2, -3, ...
// when it is taken; a link under the name is never written through, nor its target created.
TEST_F(PrinterDeviceTest, PdfEachRunAFileOfItsOwn) {
    fs::create_symlink(Directory / "elsewhere.pdf", Directory / "PRN.pdf");
    PrinterDevice Printer = Device("PRN.pdf");
    Printer.PdfWriter = ORVEX_PDF_WRITER;
    for (int Run = 0; Run < 2; ++Run) {
        PrinterDeviceWrite(Printer, "page one\r\n\f\r\npage two\r\n\f\r\n");
        EXPECT_FALSE(PrinterDeviceFailed(Printer));
        PrinterDeviceEndRun(Printer);
    }
    EXPECT_TRUE(fs::is_symlink(Directory / "PRN.pdf"));
    EXPECT_FALSE(fs::exists(Directory / "elsewhere.pdf"));
    for (const char* Name : {"PRN-2.pdf", "PRN-3.pdf"}) {
        const std::string Pdf = FileBytes(Name);
        EXPECT_EQ(Pdf.substr(0, 5), "%PDF-") << Name;
        EXPECT_NE(Pdf.find("/Count 2"), std::string::npos) << Name << ": not two pages";
    }
    EXPECT_EQ(Headless.Console, "");
}

// A PDF writer killed or stopped mid-run: told, and neither a truncated PDF nor its unfinished
// file is left.
TEST_F(PrinterDeviceTest, PdfWriterEndedMidRunLeavesNothing) {
    for (const auto& [Signal, Shown] : {std::pair{SIGKILL, "the PDF writer ended by signal 9"},
                                        std::pair{SIGSTOP, "command stopped"}}) {
        HeadlessSetup OneKey;
        ScriptKeys(OneKey, "x");
        StartHeadless(OneKey);
        PrinterDevice Printer = Device("PRN.pdf");
        Printer.PdfWriter = ORVEX_PDF_WRITER;
        PrinterDeviceWrite(Printer, "page one\r\n\f");
        PrinterDeviceFlush(Printer);
        ::kill(Printer.ChildProcess, Signal);
        PrinterDeviceWrite(Printer, EveryByteMany());
        PrinterDeviceEndRun(Printer);
        EXPECT_NE(Headless.Console.find("Printer device PRN.pdf: " + std::string(Shown) + "  [ANY KEY]"),
                  std::string::npos) << Headless.Console;
        EXPECT_TRUE(fs::is_empty(Directory)) << Shown;
    }
}

// Settings that cannot print are told as failures, and leave nothing behind: no PDF, and no
// unfinished file beside its name.
TEST_F(PrinterDeviceTest, SettingsThatCannotPrintAreTold) {
    struct Case {
        const char* Name;
        std::function<void(PrinterDevice&)> Set;
        std::string Shown;
    };
    const Case Cases[] = {
        {"UnknownCharset", [](PrinterDevice& Printer) { Printer.Characters = PrinterCharacters::Unknown; },
         "Printer device PRN.pdf: ORVEX_PRINTER_CHARSET is neither cp437 nor utf-8  [ANY KEY]"},
        {"NoPdfWriter", [](PrinterDevice& Printer) { Printer.PdfWriter = "/nonexistent/orvex-pdf"; },
         std::string("Printer device PRN.pdf: ") + std::strerror(ENOENT) + "  [ANY KEY]"},
        {"PdfWriterFails", [](PrinterDevice& Printer) { Printer.PdfWriter = "/bin/false"; },
         "Printer device PRN.pdf: the PDF writer ended with status 1  [ANY KEY]"},
    };
    for (const Case& Each : Cases) {
        HeadlessSetup OneKey;
        ScriptKeys(OneKey, "x");
        StartHeadless(OneKey);
        PrinterDevice Printer = Device("PRN.pdf");
        Printer.PdfWriter = ORVEX_PDF_WRITER;
        Each.Set(Printer);
        PrinterDeviceWrite(Printer, "text\r\n");
        PrinterDeviceEndRun(Printer);
        EXPECT_NE(Headless.Console.find(Each.Shown), std::string::npos) << Each.Name << ": " << Headless.Console;
        EXPECT_TRUE(fs::is_empty(Directory)) << Each.Name << ": a PDF, or its unfinished file, was left";
    }
}

struct FailureCase {
    const char* Name;
    // Prepares the directory and gives the setting.
    std::function<std::string(const fs::path&)> Prepare;
    std::string Shown;   // the message as the console shows it (a command's reason may go on)
    bool NeedsPermissions = false;
};

void PrintTo(const FailureCase& Case, std::ostream* Out) { *Out << Case.Name; }

class PrinterDeviceFailure : public PrinterDeviceTest, public testing::WithParamInterface<FailureCase> {
protected:
    void SetUp() override {
        PrinterDeviceTest::SetUp();
        // A file grown past this limit fails to grow, as on a full disk.
        getrlimit(RLIMIT_FSIZE, &OldFileLimit);
        OldFileSizeAction = std::signal(SIGXFSZ, SIG_IGN);
    }
    void TearDown() override {
        setrlimit(RLIMIT_FSIZE, &OldFileLimit);
        std::signal(SIGXFSZ, OldFileSizeAction);
        PrinterDeviceTest::TearDown();
    }
    rlimit OldFileLimit{};
    void (*OldFileSizeAction)(int) = SIG_DFL;
};

// Each run tells the failure once: a bell, the message with [ANY KEY] on a line of its own, one
// key awaited; then the screen is as it was and the run's further bytes are dropped.
TEST_P(PrinterDeviceFailure, TellsItOncePerRunUntilAKey) {
    const auto& Case = GetParam();
    const bool AsNobody = Case.NeedsPermissions && ::geteuid() == 0;  // permissions count for nobody only
    if (AsNobody) {
        ASSERT_EQ(::chown(Directory.c_str(), testing_support::Nobody, testing_support::Nobody), 0);
    }
    PrinterDevice Printer = Device(Case.Prepare(Directory));
    HeadlessSetup OneKeyPerRun;
    ScriptKeys(OneKeyPerRun, "xx");
    StartHeadless(OneKeyPerRun);
    ConsoleWrite("Cover page ");  // the message starts a line of its own

    const auto Runs = [&] {
        for (int Run = 1; Run <= 2; ++Run) {
            const PcScreen Before = Machine.Screen;
            const std::size_t Written = Headless.Console.size();
            PrinterDeviceWrite(Printer, "first line\r\n");
            PrinterDeviceWrite(Printer, EveryByteMany());
            PrinterDeviceWrite(Printer, "\f");
            PrinterDeviceEndRun(Printer);

            const std::string Console = Headless.Console.substr(Written);
            const std::string Start = "\a\r\n" + Case.Shown, End = "  [ANY KEY]\r\n";
            EXPECT_EQ(Console.substr(0, Start.size()), Start) << "run " << Run;
            ASSERT_GE(Console.size(), Start.size() + End.size());
            EXPECT_EQ(Console.substr(Console.size() - End.size()), End) << "run " << Run;
            EXPECT_EQ(Console.find('\n', 3), Console.size() - 1) << "one line only: " << Console;
            EXPECT_EQ(Headless.Waits, Run) << "one key per run";
            EXPECT_TRUE(Machine.Screen.Cells == Before.Cells) << "the screen is not as it was, run " << Run;
            EXPECT_EQ(Machine.Screen.CursorColumn, Before.CursorColumn);
            EXPECT_FALSE(Printer.Failed);
            EXPECT_EQ(Printer.Descriptor, -1);
            EXPECT_EQ(Printer.ChildProcess, -1);
        }
    };
    if (AsNobody)
        testing_support::InUnprivilegedChild(Runs);
    else
        Runs();
}

INSTANTIATE_TEST_SUITE_P(
    Devices, PrinterDeviceFailure,
    testing::Values(
        FailureCase{"SettingNamesADirectory",
                    [](const fs::path& Directory) {
                        fs::create_directory(Directory / "PRN.TXT");
                        return std::string("PRN.TXT");
                    },
                    "Printer device PRN.TXT: not a regular file"},
        FailureCase{"DirectoryWithoutWritePermission",
                    [](const fs::path& Directory) {
                        fs::permissions(Directory, fs::perms::owner_read | fs::perms::owner_exec);
                        return std::string("PRN.TXT");
                    },
                    std::string("Printer device PRN.TXT: ") + std::strerror(EACCES), true},
        FailureCase{"FileThatCannotGrow",
                    [](const fs::path&) {
                        const rlimit Small{4096, RLIM_INFINITY};
                        setrlimit(RLIMIT_FSIZE, &Small);
                        return std::string("PRN.TXT");
                    },
                    std::string("Printer device PRN.TXT: ") + std::strerror(EFBIG)},
        FailureCase{"DeviceFileByAbsoluteSetting", [](const fs::path&) { return std::string("/dev/full"); },
                    "Printer device /dev/full: not a regular file"},
        FailureCase{"NameInTheLocalesCharactersAndControls",
                    [](const fs::path& Directory) {
                        fs::create_directory(Directory / "DR\xc3\x9c" "CK\x1b[2J");
                        return std::string("DR\xc3\x9c" "CK\x1b[2J");
                    },
                    "Printer device DR\x9a" "CK?[2J: not a regular file"},
        FailureCase{"CommandThatFails", [](const fs::path&) { return std::string("|false"); },
                    "Printer device |false: command ended with status 1"},
        FailureCase{"CommandThatReadsEverythingThenFails",
                    [](const fs::path&) { return std::string("|cat > /dev/null; exit 3"); },
                    "Printer device |cat > /dev/null; exit 3: command ended with status 3"},
        FailureCase{"CommandThatDoesNotExist",
                    [](const fs::path&) { return std::string("|orvex-no-such-spooler-here"); },
                    "Printer device |orvex-no-such-spooler-here: /bin/sh: 1: orvex-no-suc"},  // the shell's words, cut to the row
        // A command that stops reading early has not printed the run, whatever its status.
        FailureCase{"CommandThatReadsAPart", [](const fs::path& Directory) {
                        return "|head -c 100 > '" + (Directory / "got").string() + "'";
                    }, "Printer device |head -c 100 > '"},
        FailureCase{"CommandThatExitsAtOnceWithStatus0", [](const fs::path&) { return std::string("|exit 0"); },
                    "Printer device |exit 0: command ended before it read everything"},
        FailureCase{"NoCommand", [](const fs::path&) { return std::string("|"); }, "Printer device |: no command"},
        // Its own last line is the reason, cleaned of what could move the cursor or turn the text.
        FailureCase{"CommandsOwnWords", [](const fs::path&) {
                        return std::string("|cat >/dev/null; printf 'usage\\nlp: \\033[2J\\342\\200\\256bad\\tname\\n\\n' >&2; exit 1");
                    }, "Printer device |cat >/dev/null; printf 'usage\\nlp: \\033[2J\\342\\200\\256bad\\tname\\n\\n' >&2; exit 1: lp: ?[2Jbad name"},
        FailureCase{"CommandThatStops", [](const fs::path&) { return std::string("|kill -STOP $$; cat"); },
                    "Printer device |kill -STOP $$; cat: command stopped"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The main thread's wait, seen from another thread: it sleeps in poll.
bool MainThreadPolls(pid_t Thread) {
    std::ifstream In("/proc/self/task/" + std::to_string(Thread) + "/wchan");
    std::string Channel;
    In >> Channel;
    return Channel.find("poll") != std::string::npos;
}

struct SignalCase {
    const char* Name;
    const char* Setting;
    bool WriteBlocks;  // else the run's end waits for the command
};

void PrintTo(const SignalCase& Case, std::ostream* Out) { *Out << Case.Name; }

class PrinterDeviceSignal : public PrinterDeviceTest, public testing::WithParamInterface<SignalCase> {};

// SIGTERM that comes while the device blocks ends the program from inside the wait: the write to a
// command that never reads, and the run's end waiting for a command that never ends.
TEST_P(PrinterDeviceSignal, SignalEndsTheWait) {
    const auto& Case = GetParam();
    PrinterDevice Printer = Device(Case.Setting);
    InstallSignalHandlers(false);
    const pid_t Main = ::gettid();
    std::thread Sender([Main] {
        sigset_t All;
        sigfillset(&All);
        pthread_sigmask(SIG_BLOCK, &All, nullptr);  // the signal is for the waiting thread
        for (int Try = 0; Try < 1000 && !MainThreadPolls(Main); ++Try)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::kill(::getpid(), SIGTERM);
    });

    int Status = -1;
    pid_t Command = -1;
    try {
        PrinterDeviceWrite(Printer, "first line\r\n");
        Command = Printer.ChildProcess;
        if (Case.WriteBlocks) PrinterDeviceWrite(Printer, EveryByteMany());
        PrinterDeviceEndRun(Printer);
    } catch (const ProgramEnd& End) {
        Status = End.Status;
    }
    Sender.join();
    PrinterDeviceClose(Printer);  // as the program's end does: no wait after the signal
    RestoreSignalHandlers();
    EXPECT_EQ(Status, ExitSignalBase + SIGTERM);
    EXPECT_EQ(Printer.ChildProcess, -1);
    if (Command > 0) ::kill(-Command, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Waits, PrinterDeviceSignal,
                         testing::Values(SignalCase{"WriteToACommandThatNeverReads", "|exec sleep 600", true},
                                         SignalCase{"EndOfACommandThatNeverEnds", "|exec sleep 600", false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace orvex::platform

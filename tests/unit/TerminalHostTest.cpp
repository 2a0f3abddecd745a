// The terminal host in a child process, on a pseudo-terminal of the test's own and on pipes and
// files: every ending signal ends the program by that signal with the terminal's modes as found,
// also while its output is blocked on a terminal or pipe that nobody reads; the terminal's own
// interrupt and quit keys; a resize with redirected output never spins; a run of bells rings once;
// the bottom right cell never scrolls a terminal whose margins wrap at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/Capabilities.h"
#include "platform/Pc.h"
#include "platform/terminal/TerminalHost.h"

namespace orvex::platform {
namespace {

// The system call of the host's waits: ppoll, or poll where the build has no ppoll.
constexpr long WaitCall = ORVEX_HAVE_PPOLL ? SYS_ppoll : SYS_poll;

using namespace std::chrono_literals;

// --- Programs the child runs ------------------------------------------------------------------

// Writes the code of every key until q.
void EchoKeys() {
    ConsoleWrite("keys:");
    for (;;) {
        const std::uint8_t Key = ReadKeyByte();
        if (Key == 'q') return;
        ConsoleWrite(" " + std::to_string(Key));
    }
}

// After a key (the host holds redirected output until the program first waits or opens its
// file), output that never ends, every row different, so that every frame has something to send.
void EndlessOutput() {
    ReadKeyByte();
    for (long Line = 0;; ++Line) ConsoleWrite("line " + std::to_string(Line) + " of output that never ends\r\n");
}

void LineOfBells() {
    ConsoleWrite(std::string(32760, '\a'));
    ConsoleWrite("rung");
    ReadKeyByte();
}

// Every cell of the screen written, the bottom right one too, then a key awaited.
void FullScreen() {
    VideoSetCursor(0, 0);
    VideoWriteCharacter('#', NormalAttribute, ScreenRows * ScreenColumns);
    ReadKeyByte();
}

void TypedLine() {
    ConsoleWrite("line:");
    ConsoleWrite(ReadBufferedLine(254));
}

// --- The child and what the test sees of it ---------------------------------------------------

enum class Stream { Terminal, Pipe, File };

struct Ended {
    bool InTime = false;  // ended within the bound
    bool BySignal = false;
    int Signal = 0;
    int Status = -1;
};

// One program run in the terminal host in a child process. A terminal stream is the slave of a
// pseudo-terminal that is the child's controlling terminal; the test holds its master (what the
// terminal shows, and where keys are typed) and a slave descriptor of its own (the modes).
class HostedRun {
public:
    bool Reading = true;  // false: nobody reads the terminal, so its output stalls

    HostedRun(void (*Program)(), Stream Input, Stream Output, const char* TerminalType = "xterm") {
        if (Input == Stream::Terminal || Output == Stream::Terminal) OpenTerminal();
        int InputPipe[2] = {-1, -1};
        int OutputPipe[2] = {-1, -1};
        if (Input == Stream::Pipe && ::pipe(InputPipe) != 0) ADD_FAILURE() << "no pipe";
        if (Output == Stream::Pipe && ::pipe(OutputPipe) != 0) ADD_FAILURE() << "no pipe";
        OutputFile = ::testing::TempDir() + "orvex-host-output-" + std::to_string(::getpid());
        Child = ::fork();
        if (Child == 0) {
            ::setsid();
            int TerminalSlave = -1;
            if (Master >= 0) TerminalSlave = ::open(SlaveName.c_str(), O_RDWR);  // the controlling terminal
            const int In = Input == Stream::Terminal ? TerminalSlave : InputPipe[0];
            const int Out = Output == Stream::Terminal ? TerminalSlave
                            : Output == Stream::Pipe   ? OutputPipe[1]
                                                       : ::open(OutputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(In, STDIN_FILENO);
            ::dup2(Out, STDOUT_FILENO);
            const int Null = ::open("/dev/null", O_WRONLY);
            ::dup2(Null, STDERR_FILENO);
            for (int Descriptor = 3; Descriptor < 64; ++Descriptor) ::close(Descriptor);
            const rlimit NoCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &NoCore);
            ::setenv("TERM", TerminalType, 1);
            ::setenv("LC_ALL", "C.UTF-8", 1);
            char Name[] = "HOSTED";
            char* Arguments[] = {Name, nullptr};
            ::_exit(RunInTerminal(1, Arguments, "ORVEX", Program));
        }
        if (InputPipe[0] >= 0) ::close(InputPipe[0]);
        if (OutputPipe[1] >= 0) ::close(OutputPipe[1]);
        KeysIn = InputPipe[1];
        OutputOut = OutputPipe[0];
    }

    ~HostedRun() {
        if (Child > 0 && !Reaped) {
            ::kill(Child, SIGKILL);
            ::waitpid(Child, nullptr, 0);
        }
        for (int Descriptor : {Master, Slave, KeysIn, OutputOut})
            if (Descriptor >= 0) ::close(Descriptor);
        std::remove(OutputFile.c_str());
    }

    HostedRun(const HostedRun&) = delete;
    HostedRun& operator=(const HostedRun&) = delete;

    // Polls the condition every 10 ms, at most ten seconds, reading what the terminal shows
    // meanwhile; false when it never held.
    bool WaitUntil(const std::function<bool()>& Condition) {
        for (int Try = 0; Try < 1000; ++Try) {
            ReadTerminal();
            if (Condition()) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // The child sleeps in the system call (WaitCall: a wait for keys, SYS_write: blocked output).
    bool BlockedIn(long Call) const {
        std::ifstream Stat("/proc/" + std::to_string(Child) + "/stat");
        std::string Field;
        std::getline(Stat, Field, ')');
        char State = 0;
        Stat >> State;
        std::ifstream Syscall("/proc/" + std::to_string(Child) + "/syscall");
        long Number = -1;
        Syscall >> Number;
        return State == 'S' && Number == Call;
    }

    // User and system time of the child so far, in clock ticks.
    long CpuTicks() const {
        std::ifstream Stat("/proc/" + std::to_string(Child) + "/stat");
        std::string Field;
        std::getline(Stat, Field, ')');
        for (int Skip = 0; Skip < 11; ++Skip) Stat >> Field;  // state .. cmajflt
        long User = 0;
        long System = 0;
        Stat >> User >> System;
        return User + System;
    }

    void Signal(int Number) const { ::kill(Child, Number); }
    void CloseOutputReader() {
        ::close(OutputOut);
        OutputOut = -1;
    }
    void Type(const std::string& Bytes) const { ASSERT_EQ(::write(Master, Bytes.data(), Bytes.size()), static_cast<ssize_t>(Bytes.size())); }
    void Pipe(const std::string& Bytes) const { ASSERT_EQ(::write(KeysIn, Bytes.data(), Bytes.size()), static_cast<ssize_t>(Bytes.size())); }

    // What the terminal showed so far (the bytes the program sent it).
    const std::string& Shown() const { return TerminalBytes; }
    std::string OutputFileText() const {
        std::ifstream File(OutputFile, std::ios::binary);
        return {std::istreambuf_iterator<char>(File), {}};
    }

    // Waits for the end, at most BoundMs milliseconds, reading the terminal meanwhile when Drain.
    Ended WaitForEnd(int BoundMs, bool Drain = true) {
        Ended End;
        const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(BoundMs);
        int Status = 0;
        while (std::chrono::steady_clock::now() < Until) {
            if (Drain) ReadTerminal();
            if (::waitpid(Child, &Status, WNOHANG) == Child) {
                Reaped = true;
                End.InTime = true;
                End.BySignal = WIFSIGNALED(Status);
                End.Signal = End.BySignal ? WTERMSIG(Status) : 0;
                End.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
                return End;
            }
            std::this_thread::sleep_for(2ms);
        }
        return End;
    }

    // The terminal's modes equal those it had before the run.
    bool ModesAsFound() const {
        termios Now{};
        if (::tcgetattr(Slave, &Now) != 0) return false;
        return Now.c_iflag == Found.c_iflag && Now.c_oflag == Found.c_oflag && Now.c_cflag == Found.c_cflag &&
               Now.c_lflag == Found.c_lflag && std::equal(std::begin(Now.c_cc), std::end(Now.c_cc), std::begin(Found.c_cc));
    }

    // Bytes typed at the terminal that nobody has read.
    int TypedAndUnread() const {
        int Count = -1;
        ::ioctl(Slave, FIONREAD, &Count);
        return Count;
    }

private:
    void OpenTerminal() {
        Master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(Master, 0);
        ASSERT_EQ(::grantpt(Master), 0);
        ASSERT_EQ(::unlockpt(Master), 0);
        SlaveName = ::ptsname(Master);
        const winsize Size{25, 80, 0, 0};
        ::ioctl(Master, TIOCSWINSZ, &Size);
        Slave = ::open(SlaveName.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(Slave, 0);
        ASSERT_EQ(::tcgetattr(Slave, &Found), 0);
        ::fcntl(Master, F_SETFL, ::fcntl(Master, F_GETFL) | O_NONBLOCK);
    }

    void ReadTerminal() {
        if (Master < 0 || !Reading) return;
        char Block[65536];
        ssize_t Count = 0;
        while ((Count = ::read(Master, Block, sizeof Block)) > 0) TerminalBytes.append(Block, static_cast<std::size_t>(Count));
    }

    pid_t Child = -1;
    bool Reaped = false;
    int Master = -1;
    int Slave = -1;
    int KeysIn = -1;
    int OutputOut = -1;
    std::string SlaveName;
    std::string OutputFile;
    termios Found{};
    std::string TerminalBytes;
};

// --- Ending signals -----------------------------------------------------------------------------

class EndingSignal : public testing::TestWithParam<int> {};

TEST_P(EndingSignal, EndsTheProgramBySameSignalWithTheTerminalAsFound) {
    HostedRun Run(EchoKeys, Stream::Terminal, Stream::Terminal);
    ASSERT_TRUE(Run.WaitUntil([&] { return Run.BlockedIn(WaitCall); }));
    Run.Signal(GetParam());
    const Ended End = Run.WaitForEnd(5000);
    ASSERT_TRUE(End.InTime);
    EXPECT_TRUE(End.BySignal) << "exit status " << End.Status;
    EXPECT_EQ(End.Signal, GetParam());
    EXPECT_TRUE(Run.ModesAsFound());
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ),
                         [](const auto& Info) { return std::string(sigabbrev_np(Info.param)); });

// --- The terminal's own keys --------------------------------------------------------------------

struct KeyCase {
    const char* Name;
    void (*Program)();
    Stream Input;
    std::string Key;
    int Signal;
};

class TerminalKey : public testing::TestWithParam<KeyCase> {};

TEST_P(TerminalKey, EndsTheProgramAtEveryWaitAndDuringOutput) {
    const KeyCase& Case = GetParam();
    HostedRun Run(Case.Program, Case.Input, Stream::Terminal);
    if (Case.Program == EndlessOutput) {
        Run.Type("g");
        ASSERT_TRUE(Run.WaitUntil([&] { return Run.Shown().size() > 4000; }));  // frames of output
    } else {
        ASSERT_TRUE(Run.WaitUntil([&] { return Run.BlockedIn(WaitCall); }));
    }
    Run.Type(Case.Key);
    const Ended End = Run.WaitForEnd(5000);
    ASSERT_TRUE(End.InTime);
    EXPECT_TRUE(End.BySignal) << "exit status " << End.Status;
    EXPECT_EQ(End.Signal, Case.Signal);
    EXPECT_TRUE(Run.ModesAsFound());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TerminalKey,
    testing::Values(KeyCase{"CtrlCAtAKeyWait", EchoKeys, Stream::Terminal, "\x03", SIGINT},
                    KeyCase{"CtrlBackslashAtAKeyWait", EchoKeys, Stream::Terminal, "\x1c", SIGQUIT},
                    KeyCase{"CtrlCDuringOutput", EndlessOutput, Stream::Terminal, "\x03", SIGINT},
                    KeyCase{"CtrlCInATypedLine", TypedLine, Stream::Terminal, "\x03", SIGINT},
                    KeyCase{"CtrlCWithKeysFromAPipe", EchoKeys, Stream::Pipe, "\x03", SIGINT}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(TerminalKeys, TypedLineShowsTheBreakBeforeTheEnd) {
    HostedRun Run(TypedLine, Stream::Terminal, Stream::File);
    ASSERT_TRUE(Run.WaitUntil([&] { return Run.BlockedIn(WaitCall); }));
    Run.Type("ab");
    ASSERT_TRUE(Run.WaitUntil([&] { return Run.OutputFileText() == "line:ab"; }));
    Run.Type("\x03");
    const Ended End = Run.WaitForEnd(5000);
    ASSERT_TRUE(End.InTime);
    EXPECT_EQ(End.Signal, SIGINT);
    EXPECT_EQ(Run.OutputFileText(), "line:ab^C");
    EXPECT_TRUE(Run.ModesAsFound());
}

TEST(TerminalKeys, KeysTypedAtATerminalThatOnlyShowsAreDroppedAtTheEnd) {
    HostedRun Run(EchoKeys, Stream::Pipe, Stream::Terminal);
    ASSERT_TRUE(Run.WaitUntil([&] { return Run.BlockedIn(WaitCall); }));
    Run.Type("rm -rf stuff\r");
    ASSERT_TRUE(Run.WaitUntil([&] { return Run.TypedAndUnread() > 0; }));
    Run.Pipe("q");
    const Ended End = Run.WaitForEnd(5000);
    ASSERT_TRUE(End.InTime);
    EXPECT_EQ(End.Status, 0);
    EXPECT_EQ(Run.TypedAndUnread(), 0);
    EXPECT_TRUE(Run.ModesAsFound());
}

// --- Output that stops moving --------------------------------------------------------------------

struct StallCase {
    const char* Name;
    Stream Output;
};

class StalledOutput : public testing::TestWithParam<StallCase> {};

TEST_P(StalledOutput, SigtermEndsTheProgramWithinASecond) {
    HostedRun Run(EndlessOutput, Stream::Pipe, GetParam().Output);
    Run.Reading = false;
    Run.Pipe("g");
    ASSERT_TRUE(Run.WaitUntil([&] { return Run.BlockedIn(SYS_write); }));
    Run.Signal(SIGTERM);
    const Ended End = Run.WaitForEnd(1000, false);
    ASSERT_TRUE(End.InTime);
    EXPECT_EQ(End.Signal, SIGTERM);
    if (GetParam().Output == Stream::Terminal) {
        EXPECT_TRUE(Run.ModesAsFound());
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, StalledOutput,
                         testing::Values(StallCase{"TerminalNobodyReads", Stream::Terminal},
                                         StallCase{"PipeNobodyReads", Stream::Pipe}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ClosedPipe, OutputWhoseReaderHasGoneEndsTheProgramBySigpipe) {
    HostedRun Run(EndlessOutput, Stream::Pipe, Stream::Pipe);
    Run.Pipe("g");
    Run.CloseOutputReader();
    const Ended End = Run.WaitForEnd(5000);
    ASSERT_TRUE(End.InTime);
    EXPECT_EQ(End.Signal, SIGPIPE);
}

// --- Resize and bells ----------------------------------------------------------------------------

class ResizeWithoutScreen : public testing::TestWithParam<Stream> {};

TEST_P(ResizeWithoutScreen, IsIgnoredAndTheWaitForKeysStaysAsleep) {
    HostedRun Run(EchoKeys, GetParam(), Stream::File);
    ASSERT_TRUE(Run.WaitUntil([&] { return Run.BlockedIn(WaitCall); }));
    const long TicksBefore = Run.CpuTicks();
    for (int Resize = 0; Resize < 3; ++Resize) {
        Run.Signal(SIGWINCH);
        // A wait that spins is never asleep.
        ASSERT_TRUE(Run.WaitUntil([&] { return Run.BlockedIn(WaitCall); }));
    }
    EXPECT_LE(Run.CpuTicks() - TicksBefore, 2);
    if (GetParam() == Stream::Pipe) {
        Run.Pipe("aq");
    } else {
        Run.Type("aq");
    }
    const Ended End = Run.WaitForEnd(5000);
    ASSERT_TRUE(End.InTime);
    EXPECT_EQ(End.Status, 0);
    EXPECT_EQ(Run.OutputFileText(), "keys: 97");
}

INSTANTIATE_TEST_SUITE_P(Inputs, ResizeWithoutScreen, testing::Values(Stream::Pipe, Stream::Terminal),
                         [](const auto& Info) { return Info.param == Stream::Pipe ? "KeysFromAPipe" : "KeysFromATerminal"; });

TEST(Bells, ALineOfBellsRingsTheTerminalOnce) {
    HostedRun Run(LineOfBells, Stream::Terminal, Stream::Terminal);
    ASSERT_TRUE(Run.WaitUntil([&] { return Run.BlockedIn(WaitCall) && Run.Shown().find("rung") != std::string::npos; }));
    EXPECT_EQ(std::count(Run.Shown().begin(), Run.Shown().end(), '\a'), 1);
}

// A terminal whose margins wrap at once (am without xenl, as ansi's entry says) scrolls when its
// bottom right cell is written: that cell is left out there, and written where the cursor waits
// at the margin (xterm).
struct CornerCase {
    const char* TerminalType;
    std::size_t CellsOnTheBottomRow;
};

class BottomRightCell : public testing::TestWithParam<CornerCase> {};

TEST_P(BottomRightCell, IsWrittenOnlyWhereItScrollsNothing) {
    const std::string BottomRow = "\x1b[25;1H";
    HostedRun Run(FullScreen, Stream::Terminal, Stream::Terminal, GetParam().TerminalType);
    ASSERT_TRUE(Run.WaitUntil([&] { return Run.BlockedIn(WaitCall) && Run.Shown().find(BottomRow) != std::string::npos; }));
    const std::string& Shown = Run.Shown();
    const std::size_t Cells = Shown.find(BottomRow) + BottomRow.size();
    EXPECT_EQ(Shown.find_first_not_of('#', Cells) - Cells, GetParam().CellsOnTheBottomRow);
}

INSTANTIATE_TEST_SUITE_P(Types, BottomRightCell, testing::Values(CornerCase{"ansi", 79}, CornerCase{"xterm", 80}),
                         [](const auto& Info) { return std::string(Info.param.TerminalType); });

}  // namespace
}  // namespace orvex::platform

// The printer device: a regular file appended to, a command fed through a pipe, or a new PDF
// filled by the PDF writer through a pipe; bytes held in blocks, the first failure of a run told
// and the run's further bytes dropped.
#include "platform/PrinterDevice.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "platform/ClosingPipe.h"
#include "platform/Cp437.h"
#include "platform/DosFiles.h"
#include "platform/Pc.h"
#include "platform/PdfStatus.h"
#include "platform/SignalWait.h"

extern char** environ;

namespace orvex::platform {

namespace {

constexpr std::size_t MessageRow = 80;        // the screen's width: the message fits one row
constexpr std::size_t ErrorWordsKept = 4096;  // of what a command writes on its standard error

bool IsCommand(const PrinterDevice& Printer) {
    return !Printer.Setting.empty() && Printer.Setting.front() == '|';
}

constexpr std::string_view PdfExtension = ".pdf";

// A file whose name ends in ".pdf", in any case.
bool IsPdf(const PrinterDevice& Printer) {
    const std::string& Name = Printer.Setting;
    if (IsCommand(Printer) || Name.size() <= PdfExtension.size()) return false;
    for (std::size_t At = 0; At < PdfExtension.size(); ++At) {
        const char Byte = Name[Name.size() - PdfExtension.size() + At];
        if ((Byte >= 'A' && Byte <= 'Z' ? Byte - 'A' + 'a' : Byte) != PdfExtension[At]) return false;
    }
    return true;
}

bool FeedsAProgram(const PrinterDevice& Printer) { return IsCommand(Printer) || IsPdf(Printer); }

std::string PathOf(const PrinterDevice& Printer, const std::string& Name) {
    return (!Name.empty() && Name.front() == '/') || Printer.Directory.empty() ? Name : Printer.Directory + '/' + Name;
}

// The printed bytes as the device takes them: the PC's bytes, or UTF-8 as the run chose when it
// opened the device.
void AppendDeviceBytes(PrinterDevice& Printer, std::string_view Bytes, std::u32string_view Characters) {
    if (Printer.SendsUtf8)
        Printer.Held += PrintedUtf8(Bytes, Characters);
    else
        Printer.Held += Bytes;
}

// The message in the console's own characters: the setting and the reason are text of the
// system, each character its code page 437 byte, nothing in them that can move the cursor.
std::string FailureMessage(const PrinterDevice& Printer, const std::string& Reason) {
    return Cp437FromText("Printer device " + Printer.Setting + ": " + Reason);
}

// A command's own words, cut so that the message fits the screen's message row (at least a few
// of them are kept however long the setting is). Cut in characters, as the screen shows them.
std::string FittedWords(const PrinterDevice& Printer, const std::string& Words) {
    constexpr std::size_t Room = MessageRow - 1 - std::string_view("  [ANY KEY]").size();
    constexpr std::size_t Fewest = 20;
    const std::size_t Start = Cp437FromText("Printer device " + Printer.Setting + ": ").size();
    const std::size_t Kept = Start + Fewest < Room ? Room - Start : Fewest;
    std::size_t Characters = 0;
    for (std::size_t At = 0; At < Words.size(); ++At) {
        // A UTF-8 character starts at every byte that does not continue one.
        if ((static_cast<unsigned char>(Words[At]) & 0xC0) != 0x80 && ++Characters > Kept) return Words.substr(0, At);
    }
    return Words;
}

// Tells the run's failure once, until a key; the run's further bytes are dropped.
void FailRun(PrinterDevice& Printer, const std::string& Reason) {
    if (Printer.Failed) return;
    Printer.Failed = true;
    Printer.Held.clear();
    ShowDeviceFailure(FailureMessage(Printer, Reason));
}

// The files the program reads, which the printer file may never be.
std::vector<InputFile> ProgramInputs() {
    std::vector<InputFile> Inputs;
    for (const int Descriptor : OpenFileDescriptors())
        if (const auto Identity = IdentityOfDescriptor(Descriptor)) Inputs.push_back({*Identity, "the help file itself"});
    if (const auto Keys = IdentityOfDescriptor(STDIN_FILENO)) Inputs.push_back({*Keys, "standard input"});
    return Inputs;
}

void OpenFile(PrinterDevice& Printer) {
    std::string Reason;
    Printer.File = OpenWrittenFile(PathOf(Printer, Printer.Setting), WriteMode::Append, ProgramInputs(), Reason);
    if (!Printer.File) {
        FailRun(Printer, Reason);
        return;
    }
    Printer.Descriptor = Printer.File->Descriptor;
}

void CloseIfOpen(int& Descriptor) {
    if (Descriptor >= 0) ::close(Descriptor);
    Descriptor = -1;
}

// Starts a program reading from a new pipe, with its output to the descriptor given (-1:
// /dev/null, so that it cannot draw on our terminal) and its errors into a pipe of ours. It gets
// its own process group, so keys meant for us never reach it. Our end of the pipe never blocks:
// a full pipe is waited for where a signal can end the wait. We keep a reading end of the pipe
// too, so that what the command leaves unread can be seen after its end.
void StartProcess(PrinterDevice& Printer, const std::vector<std::string>& Words, int Output) {
    int Input[2];
    int Errors[2];
    if (MakePipe(Input) != 0) {
        FailRun(Printer, SystemReason(errno));
        return;
    }
    if (MakePipe(Errors) != 0) {
        const int Error = errno;
        ::close(Input[0]);
        ::close(Input[1]);
        FailRun(Printer, SystemReason(Error));
        return;
    }
    ::fcntl(Input[1], F_SETFL, O_NONBLOCK);
    ::fcntl(Errors[0], F_SETFL, O_NONBLOCK);
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, Input[0], STDIN_FILENO);
    if (Output >= 0)
        posix_spawn_file_actions_adddup2(&Actions, Output, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&Actions, Errors[1], STDERR_FILENO);

    // The host ignores SIGPIPE, catches the ending signals and may block signals; the command
    // starts with the defaults.
    posix_spawnattr_t Attributes;
    posix_spawnattr_init(&Attributes);
    sigset_t Signals;
    sigemptyset(&Signals);
    posix_spawnattr_setsigmask(&Attributes, &Signals);
    sigaddset(&Signals, SIGPIPE);
    sigaddset(&Signals, SIGXFSZ);
    posix_spawnattr_setsigdefault(&Attributes, &Signals);
    posix_spawnattr_setpgroup(&Attributes, 0);
    posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::vector<char*> Arguments;
    for (const std::string& Word : Words) Arguments.push_back(const_cast<char*>(Word.c_str()));
    Arguments.push_back(nullptr);
    pid_t Child = -1;
    const int Error = ::posix_spawn(&Child, Arguments[0], &Actions, &Attributes, Arguments.data(), environ);
    posix_spawnattr_destroy(&Attributes);
    posix_spawn_file_actions_destroy(&Actions);
    ::close(Errors[1]);
    if (Error != 0) {
        ::close(Input[0]);
        ::close(Input[1]);
        ::close(Errors[0]);
        FailRun(Printer, SystemReason(Error));
        return;
    }
    Printer.Descriptor = Input[1];
    Printer.CommandInput = Input[0];
    Printer.CommandErrors = Errors[0];
    Printer.ChildProcess = Child;
}

// Keeps what the command wrote on its standard error so far, the last few KiB; never waits.
void ReadCommandErrors(PrinterDevice& Printer) {
    char Block[4096];
    while (Printer.CommandErrors >= 0) {
        const ssize_t Count = ::read(Printer.CommandErrors, Block, sizeof Block);
        if (Count < 0 && errno == EINTR) continue;
        if (Count == 0) CloseIfOpen(Printer.CommandErrors);  // every writer has closed it
        if (Count <= 0) return;
        Printer.ErrorWords.append(Block, static_cast<std::size_t>(Count));
        if (Printer.ErrorWords.size() > 2 * ErrorWordsKept)
            Printer.ErrorWords.erase(0, Printer.ErrorWords.size() - ErrorWordsKept);
    }
}

// A PDF device: the run's file, new beside the name asked for, and the PDF writer that fills it
// from the pipe. The file is put in place under a free name only when the writer made it whole.
void StartPdf(PrinterDevice& Printer) {
    std::string Reason;
    Printer.File = OpenWrittenFile(PathOf(Printer, Printer.Setting), WriteMode::NewOnly, {}, Reason);
    if (!Printer.File) {
        FailRun(Printer, Reason);
        return;
    }
    if (Printer.PdfWriter.empty()) Printer.PdfWriter = PdfWriterProgram();
    StartProcess(Printer, {Printer.PdfWriter}, Printer.File->Descriptor);
    if (Printer.Descriptor < 0) {
        AbandonWrittenFile(*Printer.File);
        Printer.File.reset();
    }
}

// The bytes the command left in its pipe.
int UnreadBytes(const PrinterDevice& Printer) {
    int Count = 0;
    if (Printer.CommandInput < 0 || ::ioctl(Printer.CommandInput, FIONREAD, &Count) != 0) return 0;
    return Count;
}

// Why the command's run failed, once it is reaped (RunOver: every byte was handed to it and the
// pipe closed); empty when it printed the run. Its own last words come first, then what the
// status tells.
std::string CommandFailure(PrinterDevice& Printer, bool RunOver) {
    const int Status = Printer.CommandStatus;
    const bool Clean = WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
    if (Clean && RunOver && UnreadBytes(Printer) == 0) return {};
    ReadCommandErrors(Printer);
    std::string Words = LastLineOf(Printer.ErrorWords);
    if (IsPdf(Printer)) {
        // The writer's line names it, as a program's line on standard error does.
        const std::string Writer = "orvex-pdf: ";
        if (Words.starts_with(Writer)) Words.erase(0, Writer.size());
    }
    if (!Words.empty()) return FittedWords(Printer, Words);
    const std::string Program = IsPdf(Printer) ? "the PDF writer" : "command";
    if (WIFSIGNALED(Status)) return Program + " ended by signal " + std::to_string(WTERMSIG(Status));
    if (!Clean && IsPdf(Printer)) return PdfWriterFault(WEXITSTATUS(Status));
    if (!Clean) return "command ended with status " + std::to_string(WEXITSTATUS(Status));
    return Program + " ended before it read everything";
}

// Looks at the command without waiting. Once it has ended it is reaped and its status kept; a
// stopped command is ended at once, as nothing would ever continue it. True when the command is
// gone.
bool LookAtCommand(PrinterDevice& Printer) {
    int Status = 0;
    const pid_t Changed = ::waitpid(Printer.ChildProcess, &Status, WNOHANG | WUNTRACED);
    if (Changed == 0) return false;
    if (Changed < 0) {
        Printer.CommandFault = SystemReason(errno);
    } else if (WIFSTOPPED(Status)) {
        ::kill(-Printer.ChildProcess, SIGKILL);  // its process group: the shell and what it started
        ::waitpid(Printer.ChildProcess, &Status, 0);
        Printer.CommandFault = "command stopped";
    }
    Printer.CommandStatus = Status;
    Printer.ChildProcess = -1;
    return true;
}

void WakeOnly(int) { WakeSignalWait(); }

// Every signal held, and SIGCHLD caught so that a command that ends or stops wakes a wait; both
// as before once the wait is over.
struct HeldSignals {
    sigset_t Before{};
    struct sigaction ChildAction {};
    HeldSignals() {
        sigset_t All;
        sigfillset(&All);
        ::sigprocmask(SIG_BLOCK, &All, &Before);
        struct sigaction Wake {};
        Wake.sa_handler = WakeOnly;
        sigemptyset(&Wake.sa_mask);
        ::sigaction(SIGCHLD, &Wake, &ChildAction);
    }
    ~HeldSignals() {
        ::sigaction(SIGCHLD, &ChildAction, nullptr);
        ::sigprocmask(SIG_SETMASK, &Before, nullptr);
    }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;
};

// Waits until the descriptor (-1: none) can take bytes, the command writes on its standard error,
// ends or stops, or a signal comes. The pending signal and the command are looked at while every
// signal is held, and the wait lets them in again in the same step, so nothing that comes in
// between is missed. The caller looks again: at the pending signal first.
void WaitForDevice(PrinterDevice& Printer, int Descriptor) {
    {
        HeldSignals Held;
        if (SignalPending() || (Printer.HostRequestPending && Printer.HostRequestPending())) return;
        if (Printer.ChildProcess > 0 && LookAtCommand(Printer)) return;
        pollfd Watch[2] = {{Descriptor, POLLOUT, 0}, {Printer.CommandErrors, POLLIN, 0}};
        PollWithSignalMask(Watch, 2, -1, Held.Before);
    }
    ReadCommandErrors(Printer);
}

// Why the run failed when the command went before the run was over.
std::string GoneCommandReason(PrinterDevice& Printer) {
    const std::string Fault = std::exchange(Printer.CommandFault, {});
    return Fault.empty() ? CommandFailure(Printer, false) : Fault;
}

// Hands every byte to the system: partial writes are continued, interrupted ones retried, a full
// pipe is waited for (MayWait; else what does not go at once is dropped). A pending signal ends
// the program before each write and in each wait. Empty when the bytes went, else why not.
std::string WriteAll(PrinterDevice& Printer, std::string_view Bytes, bool MayWait = true) {
    std::string Reason;
    if (Printer.File && !FeedsAProgram(Printer)) {
        WriteAllBytes(*Printer.File, Bytes, Reason);
        return Reason;
    }
    while (!Bytes.empty()) {
        EndIfSignalled();
        const ssize_t Written = ::write(Printer.Descriptor, Bytes.data(), Bytes.size());
        if (Written > 0) {
            Bytes.remove_prefix(static_cast<std::size_t>(Written));
            continue;
        }
        const int Error = Written < 0 ? errno : EIO;
        if (Error == EINTR) continue;
        if (Error != EAGAIN) return SystemReason(Error);
        if (!MayWait) break;
        // A command that stops is ended in the wait; one that has gone never reads the rest.
        if (Printer.BeforeDeviceWait) Printer.BeforeDeviceWait();
        WaitForDevice(Printer, Printer.Descriptor);
        if (Printer.ChildProcess < 0) return GoneCommandReason(Printer);
    }
    return Reason;
}

// The command sees the end of its input only once the pipe is closed.
void CloseDescriptor(PrinterDevice& Printer) {
    if (Printer.File && !FeedsAProgram(Printer)) {
        std::string Reason;
        if (!FinishWrittenFile(*Printer.File, Reason)) FailRun(Printer, Reason);
        Printer.File.reset();
        Printer.Descriptor = -1;
        return;
    }
    CloseIfOpen(Printer.Descriptor);
}

// After the command's end: its run's failure, if any, is the one to tell, and the PDF is put in
// place or removed.
std::string EndOfCommand(PrinterDevice& Printer) {
    std::string Fault = std::exchange(Printer.CommandFault, {});
    if (Fault.empty() && Printer.ChildProcess < 0 && (Printer.CommandInput >= 0 || Printer.CommandErrors >= 0))
        Fault = CommandFailure(Printer, true);
    CloseIfOpen(Printer.CommandInput);
    CloseIfOpen(Printer.CommandErrors);
    Printer.ErrorWords.clear();
    if (Printer.File) {
        std::string Reason;
        if (!Fault.empty() || Printer.Failed || Printer.ChildProcess > 0)
            AbandonWrittenFile(*Printer.File);
        else if (!FinishWrittenFile(*Printer.File, Reason))
            Fault = Reason;
        Printer.File.reset();
    }
    return Fault;
}

}  // namespace

std::string LastLineOf(std::string_view Words) {
    std::size_t End = Words.size();
    for (;;) {
        while (End > 0 && (Words[End - 1] == '\n' || Words[End - 1] == '\r' || Words[End - 1] == ' ' ||
                           Words[End - 1] == '\t'))
            --End;
        const std::size_t Start = Words.rfind('\n', End == 0 ? 0 : End - 1);
        const std::size_t From = Start == std::string_view::npos ? 0 : Start + 1;
        std::string Line(Words.substr(From, End - From));
        for (char& Byte : Line)
            if (Byte == '\t' || Byte == '\r') Byte = ' ';
        if (!Line.empty() || From == 0) return Line;
        End = From;
    }
}

void PrinterDeviceWrite(PrinterDevice& Printer, std::string_view Bytes, std::u32string_view Characters) {
    if (Bytes.empty() || Printer.Failed) return;
    if (Printer.Descriptor < 0) {
        if (Printer.Characters == PrinterCharacters::Unknown)
            FailRun(Printer, "ORVEX_PRINTER_CHARSET is neither cp437 nor utf-8");
        else if (IsPdf(Printer))
            StartPdf(Printer);
        else if (IsCommand(Printer) && Printer.Setting.find_first_not_of(" \t", 1) == std::string::npos)
            FailRun(Printer, "no command");
        else if (IsCommand(Printer))
            StartProcess(Printer, {"/bin/sh", "-c", Printer.Setting.substr(1)}, -1);
        else
            OpenFile(Printer);
        if (Printer.Descriptor < 0) return;
        // The PDF writer takes the text in UTF-8, whatever the characters asked for, so the
        // characters a UTF-8 help file keeps reach the page.
        Printer.SendsUtf8 = Printer.Characters == PrinterCharacters::Utf8 || IsPdf(Printer);
    }
    AppendDeviceBytes(Printer, Bytes, Characters);
    if (Printer.Held.size() >= PrinterBlockSize) PrinterDeviceFlush(Printer);
}

void PrinterDeviceFlush(PrinterDevice& Printer) {
    if (Printer.Failed || Printer.Descriptor < 0) return;
    if (!Printer.Held.empty()) {
        const std::string Reason = WriteAll(Printer, Printer.Held);
        Printer.Held.clear();
        if (!Reason.empty()) FailRun(Printer, Reason);
    }
    if (Printer.Failed || Printer.ChildProcess <= 0) return;
    ReadCommandErrors(Printer);
    if (LookAtCommand(Printer)) FailRun(Printer, GoneCommandReason(Printer));
}

bool PrinterDeviceFailed(const PrinterDevice& Printer) { return Printer.Failed; }

void PrinterDeviceEndRun(PrinterDevice& Printer) {
    PrinterDeviceFlush(Printer);
    CloseDescriptor(Printer);
    while (Printer.ChildProcess > 0 && !LookAtCommand(Printer)) {
        if (Printer.BeforeDeviceWait) Printer.BeforeDeviceWait();
        WaitForDevice(Printer, -1);
        EndIfSignalled();
    }
    const std::string Fault = EndOfCommand(Printer);
    if (!Fault.empty()) FailRun(Printer, Fault);
    Printer.Failed = false;
}

void PrinterDeviceClose(PrinterDevice& Printer) {
    std::string Fault;
    try {
        // The bytes held go out, but a command that does not take them is not waited for once a
        // signal has come.
        if (!Printer.Failed && !Printer.Held.empty() && Printer.Descriptor >= 0)
            Fault = WriteAll(Printer, Printer.Held, !SignalPending());
    } catch (const ProgramEnd&) {
        // The signal ends the program already; what the command did not take is dropped.
    }
    Printer.Held.clear();
    if (Printer.File && !FeedsAProgram(Printer)) {
        std::string Reason;
        if (!FinishWrittenFile(*Printer.File, Reason) && Fault.empty()) Fault = Reason;
        Printer.File.reset();
        Printer.Descriptor = -1;
    }
    CloseIfOpen(Printer.Descriptor);
    while (Printer.ChildProcess > 0 && !SignalPending() && !LookAtCommand(Printer)) WaitForDevice(Printer, -1);
    const std::string CommandFault = EndOfCommand(Printer);  // a command still running: its PDF is removed
    if (Fault.empty()) Fault = CommandFault;
    Printer.ChildProcess = -1;  // after a signal a command still running is left to finish alone
    try {
        if (!Fault.empty() && !Printer.Failed) ConsoleWrite("\r\n" + FailureMessage(Printer, Fault) + "\r\n");
    } catch (const ProgramEnd&) {
        // A pending signal stops the console line; the program is ending by it already.
    }
    Printer.Failed = false;
}

}  // namespace orvex::platform

// The printer device: a regular file opened for append, a command fed through a pipe, or a new
// PDF filled by the PDF writer through a pipe; the first failure of a run is told and the run's
// further bytes are dropped.
#include "platform/PrinterDevice.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ClosingPipe.h"
#include "platform/Cp437.h"
#include "platform/DosFiles.h"
#include "platform/KeyDecoder.h"
#include "platform/Pc.h"
#include "platform/PdfStatus.h"
#include "platform/SignalWait.h"

extern char** environ;

namespace orvex::platform {

namespace {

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

std::string PathOf(const PrinterDevice& Printer, const std::string& Name) {
    return (!Name.empty() && Name.front() == '/') || Printer.Directory.empty() ? Name : Printer.Directory + '/' + Name;
}

std::string SystemReason(int Error) { return std::strerror(Error); }

// The message in the console's own characters. The setting and the system's reason are text of
// the user's locale: each character becomes its code page 437 byte, as a typed one does, and a
// control character becomes '?', so nothing in them can move the cursor.
std::string FailureMessage(const PrinterDevice& Printer, const std::string& Reason) {
    std::string Plain = "Printer device " + Printer.Setting + ": " + Reason;
    for (char& Byte : Plain)
        if (static_cast<unsigned char>(Byte) < ' ' || Byte == '\x7f') Byte = '?';
    KeyDecoder Decoder;
    std::string Message;
    DecodeKeyBytes(Decoder, Plain, 0, Message);
    return Message;
}

// Tells the run's failure once, until a key; the run's further bytes are dropped.
void FailRun(PrinterDevice& Printer, const std::string& Reason) {
    if (Printer.Failed) return;
    Printer.Failed = true;
    ShowDeviceFailure(FailureMessage(Printer, Reason));
}

// Why a file the printer device opened may not be written, or nothing when it may.
std::optional<std::string> RefusedFile(int Descriptor) {
    struct stat Info {};
    if (::fstat(Descriptor, &Info) != 0) return SystemReason(errno);
    if (!S_ISREG(Info.st_mode)) return "not a regular file";
    if (IsSameAsOpenFile(Descriptor)) return "the help file itself";
    return std::nullopt;
}

// The errors of an open refused by O_NOFOLLOW (ELOOP in POSIX, EMLINK on FreeBSD, EFTYPE on
// NetBSD) or by O_NONBLOCK on a FIFO that nobody reads.
bool RefusedAsNotRegular(int Error) {
#ifdef EFTYPE
    if (Error == EFTYPE) return true;
#endif
    return Error == ELOOP || Error == EMLINK || Error == ENXIO;
}

// Opens the file for append, creating it with the user's umask. A link is not followed and a
// FIFO is not waited for; both, and every other file that is not regular, are refused, and so is
// the help file under any of its names. Nothing is written to a refused file.
void OpenFile(PrinterDevice& Printer) {
    const std::string Path = PathOf(Printer, Printer.Setting);
    const int Descriptor =
        ::open(Path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (Descriptor < 0) {
        // A link (refused by O_NOFOLLOW) or a FIFO without a reader (refused by O_NONBLOCK) is
        // told as what it is, not by the system's words for the refusal.
        const int Error = errno;
        struct stat Info {};
        const bool NotRegular =
            RefusedAsNotRegular(Error) && ::lstat(Path.c_str(), &Info) == 0 && !S_ISREG(Info.st_mode);
        FailRun(Printer, NotRegular ? "not a regular file" : SystemReason(Error));
        return;
    }
    std::optional<std::string> Refusal = RefusedFile(Descriptor);
    const int Flags = ::fcntl(Descriptor, F_GETFL);
    if (!Refusal && (Flags < 0 || ::fcntl(Descriptor, F_SETFL, Flags & ~O_NONBLOCK) != 0))
        Refusal = SystemReason(errno);
    if (Refusal) {
        ::close(Descriptor);
        FailRun(Printer, *Refusal);
        return;
    }
    Printer.Descriptor = Descriptor;
}

// Starts a program reading from a new pipe, with its output to the descriptor given (-1:
// /dev/null, so that it cannot draw on our terminal) and its errors to /dev/null. It gets its own
// process group, so keys meant for us never reach it. Our end of the pipe never blocks: a full
// pipe is waited for where a signal can end the wait.
void StartProcess(PrinterDevice& Printer, const std::vector<std::string>& Words, int Output) {
    int Ends[2];
    if (MakePipe(Ends) != 0 || ::fcntl(Ends[1], F_SETFL, O_NONBLOCK) != 0) {
        FailRun(Printer, SystemReason(errno));
        return;
    }
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, Ends[0], STDIN_FILENO);
    if (Output >= 0)
        posix_spawn_file_actions_adddup2(&Actions, Output, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&Actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    // The host ignores SIGPIPE and may block signals; the command starts with the defaults.
    posix_spawnattr_t Attributes;
    posix_spawnattr_init(&Attributes);
    sigset_t Signals;
    sigemptyset(&Signals);
    posix_spawnattr_setsigmask(&Attributes, &Signals);
    sigaddset(&Signals, SIGPIPE);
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
    ::close(Ends[0]);
    if (Error != 0) {
        ::close(Ends[1]);
        FailRun(Printer, SystemReason(Error));
        return;
    }
    Printer.Descriptor = Ends[1];
    Printer.ChildProcess = Child;
}

// Creates the run's PDF as a new file: NAME.pdf, or NAME-2.pdf, NAME-3.pdf, ... when the names
// before it are taken, so that no run overwrites an earlier PDF; O_EXCL never follows a link.
// -1 when it cannot be created (the run has failed then).
int CreatePdfFile(PrinterDevice& Printer, std::string& Name) {
    const std::string Path = PathOf(Printer, Printer.Setting);
    const std::string Stem = Path.substr(0, Path.size() - PdfExtension.size());
    const std::string Extension = Path.substr(Stem.size());
    for (int Number = 1; Number <= 9999; ++Number) {
        Name = Number == 1 ? Path : Stem + '-' + std::to_string(Number) + Extension;
        const int Descriptor =
            ::open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
        if (Descriptor >= 0) return Descriptor;
        if (errno != EEXIST) {
            FailRun(Printer, SystemReason(errno));
            return -1;
        }
    }
    FailRun(Printer, "9999 PDFs of that name are there already");
    return -1;
}

// A PDF device: the run's file, and the PDF writer that fills it from the pipe. A file that no
// writer could be started for is not left behind empty.
void StartPdf(PrinterDevice& Printer) {
    std::string Name;
    const int File = CreatePdfFile(Printer, Name);
    if (File < 0) return;
    if (Printer.PdfWriter.empty()) Printer.PdfWriter = PdfWriterProgram();
    StartProcess(Printer, {Printer.PdfWriter}, File);
    ::close(File);
    if (Printer.Descriptor < 0) ::unlink(Name.c_str());
}

// Looks at the command without waiting. Once it has ended it is reaped, and the reason of a bad
// end is kept; a stopped command is ended at once, as nothing would ever continue it. True when
// the command is gone.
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
    } else if (WIFEXITED(Status) && WEXITSTATUS(Status) != 0) {
        Printer.CommandFault = IsPdf(Printer) ? PdfWriterFault(WEXITSTATUS(Status))
                                              : "command ended with status " + std::to_string(WEXITSTATUS(Status));
    } else if (WIFSIGNALED(Status)) {
        Printer.CommandFault = "command ended by signal " + std::to_string(WTERMSIG(Status));
    }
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

// Waits until the descriptor (-1: none) can take bytes, the command ends or stops, or a signal
// comes. The pending signal and the command are looked at while every signal is held, and the
// wait lets them in again in the same step, so nothing that comes in between is missed. The
// caller looks again: at the pending signal first.
void WaitForDevice(PrinterDevice& Printer, int Descriptor) {
    HeldSignals Held;
    if (SignalPending() || (Printer.HostRequestPending && Printer.HostRequestPending())) return;
    if (Printer.ChildProcess > 0 && LookAtCommand(Printer)) return;
    pollfd Watch{Descriptor, POLLOUT, 0};
    PollWithSignalMask(&Watch, 1, -1, Held.Before);
}

// Why the command took no more bytes: it closed its input, so it has ended or is ending; its
// status is told when it is there already.
std::string CommandEndReason(PrinterDevice& Printer) {
    if (Printer.ChildProcess > 0) LookAtCommand(Printer);
    if (!Printer.CommandFault.empty()) return Printer.CommandFault;
    return IsPdf(Printer) ? "the PDF writer ended" : "command ended";
}

// Hands every byte to the system: partial writes are continued, interrupted ones retried, a full
// pipe is waited for. A pending signal ends the program before each write and in each wait.
void WriteAll(PrinterDevice& Printer, std::string_view Bytes) {
    while (!Bytes.empty()) {
        EndIfSignalled();
        const ssize_t Written = ::write(Printer.Descriptor, Bytes.data(), Bytes.size());
        if (Written > 0) {
            Bytes.remove_prefix(static_cast<std::size_t>(Written));
            continue;
        }
        const int Error = Written < 0 ? errno : EIO;
        if (Error == EINTR) continue;
        if (Error == EAGAIN) {
            // A command that stops is ended in the wait, and the next write meets its end.
            if (Printer.BeforeDeviceWait) Printer.BeforeDeviceWait();
            WaitForDevice(Printer, Printer.Descriptor);
            continue;
        }
        FailRun(Printer, Error == EPIPE && (IsCommand(Printer) || IsPdf(Printer)) ? CommandEndReason(Printer)
                                                                             : SystemReason(Error));
        return;
    }
}

// The command sees the end of its input only once the pipe is closed.
void CloseDescriptor(PrinterDevice& Printer) {
    if (Printer.Descriptor < 0) return;
    ::close(Printer.Descriptor);
    Printer.Descriptor = -1;
}

}  // namespace

void PrinterDeviceWrite(PrinterDevice& Printer, std::string_view Bytes, std::u32string_view Characters) {
    if (Bytes.empty() || Printer.Failed) return;
    if (Printer.Descriptor < 0) {
        if (Printer.Characters == PrinterCharacters::Unknown)
            FailRun(Printer, "ORVEX_PRINTER_CHARSET is neither cp437 nor utf-8");
        else if (IsPdf(Printer))
            StartPdf(Printer);
        else if (IsCommand(Printer))
            StartProcess(Printer, {"/bin/sh", "-c", Printer.Setting.substr(1)}, -1);
        else
            OpenFile(Printer);
        if (Printer.Descriptor < 0) return;
    }
    // A PDF is made of the PC's bytes, whatever the characters asked for.
    if (Printer.Characters == PrinterCharacters::Utf8 && !IsPdf(Printer))
        WriteAll(Printer, PrintedUtf8(Bytes, Characters));
    else
        WriteAll(Printer, Bytes);
}

bool PrinterDeviceFailed(PrinterDevice& Printer) {
    if (!Printer.Failed && Printer.ChildProcess > 0 && LookAtCommand(Printer))
        FailRun(Printer, Printer.CommandFault.empty() ? "command ended" : Printer.CommandFault);
    return Printer.Failed;
}

void PrinterDeviceEndRun(PrinterDevice& Printer) {
    CloseDescriptor(Printer);
    while (Printer.ChildProcess > 0 && !LookAtCommand(Printer)) {
        if (Printer.BeforeDeviceWait) Printer.BeforeDeviceWait();
        WaitForDevice(Printer, -1);
        EndIfSignalled();
    }
    const std::string Fault = std::exchange(Printer.CommandFault, {});
    if (!Fault.empty()) FailRun(Printer, Fault);
    Printer.Failed = false;
}

void PrinterDeviceClose(PrinterDevice& Printer) {
    CloseDescriptor(Printer);
    while (Printer.ChildProcess > 0 && !SignalPending() && !LookAtCommand(Printer)) WaitForDevice(Printer, -1);
    Printer.ChildProcess = -1;  // after a signal a command still running is left to finish alone
    const std::string Fault = std::exchange(Printer.CommandFault, {});
    try {
        if (!Fault.empty() && !Printer.Failed) ConsoleWrite("\r\n" + FailureMessage(Printer, Fault) + "\r\n");
    } catch (const ProgramEnd&) {
        // A pending signal stops the console line; the program is ending by it already.
    }
    Printer.Failed = false;
}

}  // namespace orvex::platform

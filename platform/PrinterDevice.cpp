// The printer device: a file opened for append, or a command fed through a pipe; the first
// failure of a run is told once on the console and the run's further bytes are dropped.
#include "platform/PrinterDevice.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/Pc.h"

extern char** environ;

namespace orvex::platform {

namespace {

bool IsCommand(const PrinterDevice& Printer) {
    return !Printer.Setting.empty() && Printer.Setting.front() == '|';
}

// Tells the run's failure once; the run's further bytes are dropped.
void FailRun(PrinterDevice& Printer, const std::string& Reason) {
    if (Printer.Failed) return;
    Printer.Failed = true;
    ConsoleWrite("\r\nPrinter device " + Printer.Setting + ": " + Reason + "\r\n");
}

std::string SystemReason(int Error) { return std::strerror(Error); }

void OpenFile(PrinterDevice& Printer) {
    const std::string& Name = Printer.Setting;
    const std::string Path =
        (!Name.empty() && Name.front() == '/') || Printer.Directory.empty() ? Name : Printer.Directory + '/' + Name;
    Printer.Descriptor = ::open(Path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (Printer.Descriptor < 0) FailRun(Printer, SystemReason(errno));
}

// Starts /bin/sh -c COMMAND reading from a new pipe. Its output goes to /dev/null, so it cannot
// draw on our terminal, and it gets its own process group, so keys meant for us never reach it.
void StartCommand(PrinterDevice& Printer) {
    int Ends[2];
    if (::pipe2(Ends, O_CLOEXEC) != 0) {
        FailRun(Printer, SystemReason(errno));
        return;
    }
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, Ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&Actions, STDOUT_FILENO, STDERR_FILENO);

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

    const std::string Command = Printer.Setting.substr(1);
    char Shell[] = "/bin/sh";
    char Option[] = "-c";
    char* const Arguments[] = {Shell, Option, const_cast<char*>(Command.c_str()), nullptr};
    pid_t Child = -1;
    const int Error = ::posix_spawn(&Child, Shell, &Actions, &Attributes, Arguments, environ);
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

// Hands every byte to the system: partial writes are continued, interrupted ones retried. A
// device that takes nothing (a spooler that stops reading) blocks the write until a signal
// interrupts it, and that signal ends the program here rather than being lost in a retry.
void WriteAll(PrinterDevice& Printer, std::string_view Bytes) {
    while (!Bytes.empty()) {
        EndIfSignalled();
        const ssize_t Written = ::write(Printer.Descriptor, Bytes.data(), Bytes.size());
        if (Written > 0) {
            Bytes.remove_prefix(static_cast<std::size_t>(Written));
        } else if (Written < 0 && errno == EINTR) {
            continue;
        } else {
            const int Error = Written < 0 ? errno : EIO;
            FailRun(Printer, Error == EPIPE && IsCommand(Printer) ? "command ended" : SystemReason(Error));
            return;
        }
    }
}

// Waits for the command; gives the reason when it did not end well, or an empty text.
std::string WaitForCommand(PrinterDevice& Printer) {
    int Status = 0;
    pid_t Ended;
    do {
        Ended = ::waitpid(Printer.ChildProcess, &Status, 0);
    } while (Ended < 0 && errno == EINTR);
    Printer.ChildProcess = -1;
    if (Ended < 0) return SystemReason(errno);
    if (WIFEXITED(Status) && WEXITSTATUS(Status) != 0)
        return "command ended with status " + std::to_string(WEXITSTATUS(Status));
    if (WIFSIGNALED(Status)) return "command ended by signal " + std::to_string(WTERMSIG(Status));
    return {};
}

}  // namespace

void PrinterDeviceWrite(PrinterDevice& Printer, std::string_view Bytes) {
    if (Bytes.empty() || Printer.Failed) return;
    if (Printer.Descriptor < 0) {
        if (IsCommand(Printer))
            StartCommand(Printer);
        else
            OpenFile(Printer);
        if (Printer.Descriptor < 0) return;
    }
    WriteAll(Printer, Bytes);
}

void PrinterDeviceEndRun(PrinterDevice& Printer) {
    if (Printer.Descriptor >= 0) {
        // The command sees the end of its input only once the pipe is closed.
        ::close(Printer.Descriptor);
        Printer.Descriptor = -1;
    }
    const std::string Reason = Printer.ChildProcess > 0 ? WaitForCommand(Printer) : std::string{};
    try {
        if (!Reason.empty()) FailRun(Printer, Reason);
    } catch (const ProgramEnd&) {
        // A pending signal stops the console line. The run's end also comes at every end of the
        // program, so it must not throw; the signal stays pending and ends the program next.
    }
    Printer.Failed = false;
}

}  // namespace orvex::platform

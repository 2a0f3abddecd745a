// Signal handlers that only set flags, and the one blocking wait that looks at them without a
// race: the signals are blocked while the flags are checked and ppoll unblocks them atomically.
#include "platform/terminal/TerminalSignals.h"

#include <poll.h>
#include <signal.h>

#include <array>
#include <cerrno>

#include "platform/Pc.h"

namespace orvex::platform {
namespace {

constexpr std::array<int, 4> Handled{SIGINT, SIGTERM, SIGHUP, SIGWINCH};

volatile sig_atomic_t ResizePending = 0;
std::array<struct sigaction, Handled.size()> SavedActions{};
struct sigaction SavedPipeAction {};

void OnSignal(int Signal) {
    if (Signal == SIGWINCH)
        ResizePending = 1;
    else
        NoteSignal(Signal);
}

sigset_t HandledSet() {
    sigset_t Set;
    sigemptyset(&Set);
    for (int Signal : Handled) sigaddset(&Set, Signal);
    return Set;
}

// Keeps the handled signals blocked for its lifetime; the old mask comes back on every exit,
// also when the program ends by an exception.
struct BlockedSignals {
    sigset_t Before{};
    BlockedSignals() {
        const sigset_t Set = HandledSet();
        sigprocmask(SIG_BLOCK, &Set, &Before);
    }
    ~BlockedSignals() { sigprocmask(SIG_SETMASK, &Before, nullptr); }
    BlockedSignals(const BlockedSignals&) = delete;
    BlockedSignals& operator=(const BlockedSignals&) = delete;
};

}  // namespace

void InstallSignalHandlers() {
    struct sigaction Action {};
    Action.sa_handler = OnSignal;
    Action.sa_mask = HandledSet();
    Action.sa_flags = 0;  // no SA_RESTART: a blocked read or poll returns EINTR
    for (std::size_t Index = 0; Index < Handled.size(); ++Index)
        sigaction(Handled[Index], &Action, &SavedActions[Index]);
    struct sigaction Ignore {};
    Ignore.sa_handler = SIG_IGN;
    sigemptyset(&Ignore.sa_mask);
    sigaction(SIGPIPE, &Ignore, &SavedPipeAction);
    ResizePending = 0;
}

void RestoreSignalHandlers() {
    for (std::size_t Index = 0; Index < Handled.size(); ++Index)
        sigaction(Handled[Index], &SavedActions[Index], nullptr);
    sigaction(SIGPIPE, &SavedPipeAction, nullptr);
}

bool ResizeRequested() { return ResizePending != 0; }

bool TakeResizeRequest() {
    if (ResizePending == 0) return false;
    ResizePending = 0;
    return true;
}

WaitOutcome WaitForReadable(int Descriptor, std::int64_t TimeoutMs) {
    int Result = 0;
    {
        BlockedSignals Blocked;
        EndIfSignalled();
        if (ResizePending != 0) return WaitOutcome::Interrupted;
        pollfd Watch{Descriptor, POLLIN, 0};
        timespec Timeout{static_cast<time_t>(TimeoutMs / 1000), static_cast<long>(TimeoutMs % 1000) * 1000000};
        Result = ppoll(&Watch, 1, TimeoutMs < 0 ? nullptr : &Timeout, &Blocked.Before);
    }
    if (Result > 0) return WaitOutcome::Readable;
    if (Result == 0) return WaitOutcome::TimedOut;
    if (errno != EINTR) return WaitOutcome::Readable;  // the read that follows meets the fault
    EndIfSignalled();
    return WaitOutcome::Interrupted;  // a resize, or an EINTR with nothing to act on
}

}  // namespace orvex::platform

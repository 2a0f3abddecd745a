// Signal handlers that only set flags, the one blocking wait that looks at them without a race
// (the signals are blocked while the flags are checked and the wait unblocks them in the same
// step); the end deadline is in EndDeadline.cpp.
#include "platform/terminal/TerminalSignals.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/Pc.h"
#include "platform/SignalWait.h"
#include "platform/WrittenFiles.h"
#include "platform/terminal/EndDeadline.h"
#include "platform/terminal/TerminalModes.h"

namespace orvex::platform {
namespace {

// Signals whose default action ends the process. SIGPIPE is not among them: it is ignored, so a
// closed pipe shows as a failed write, and the end it asks for is then the program's own.
constexpr std::array<int, 9> Ending{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ};

struct FoundAction {
    int Signal = 0;
    struct sigaction Action {};
    bool Replaced = false;  // our handler or SIG_IGN was put in its place
};

// Every signal this file touches, with its action as found: the ending ones, SIGPIPE, SIGTSTP,
// SIGCONT and SIGWINCH.
std::array<FoundAction, Ending.size() + 4> Found{};

volatile sig_atomic_t EndingSignal = 0;  // the first ending signal; 0 while none came
volatile sig_atomic_t ResizePending = 0;
volatile sig_atomic_t StopPending = 0;
volatile sig_atomic_t ContinuePending = 0;
bool WatchingResize = false;
sigset_t WatchedSet;  // blocked while the flags are looked at

FoundAction* FoundFor(int Signal) {
    for (FoundAction& Each : Found)
        if (Each.Signal == Signal) return &Each;
    return nullptr;
}

void OnRequest(int Signal) {
    if (Signal == SIGWINCH) ResizePending = 1;
    if (Signal == SIGTSTP) StopPending = 1;
    if (Signal == SIGCONT) ContinuePending = 1;
    WakeSignalWait();
}

sigset_t AllHandled() {
    sigset_t Set;
    sigemptyset(&Set);
    for (const FoundAction& Each : Found)
        if (Each.Replaced) sigaddset(&Set, Each.Signal);
    return Set;
}

// Puts Handler (or SIG_IGN) in place of the signal's action, unless the program was started with
// the signal ignored.
void Replace(FoundAction& Entry, int Signal, void (*Handler)(int)) {
    Entry.Signal = Signal;
    sigaction(Signal, nullptr, &Entry.Action);
    if (Entry.Action.sa_handler == SIG_IGN) return;
    struct sigaction Action {};
    Action.sa_handler = Handler;
    sigfillset(&Action.sa_mask);  // no handler runs inside another
    Action.sa_flags = 0;          // no SA_RESTART: a blocked call returns EINTR
    sigaction(Signal, &Action, nullptr);
    Entry.Replaced = true;
}

// Keeps the watched signals blocked for its lifetime; the old mask comes back on every exit, also
// when the program ends by an exception.
struct BlockedSignals {
    sigset_t Before{};
    BlockedSignals() { sigprocmask(SIG_BLOCK, &WatchedSet, &Before); }
    ~BlockedSignals() { sigprocmask(SIG_SETMASK, &Before, nullptr); }
    BlockedSignals(const BlockedSignals&) = delete;
    BlockedSignals& operator=(const BlockedSignals&) = delete;
};

bool RequestPending() {
    return SignalPending() || StopPending != 0 || ContinuePending != 0 || (WatchingResize && ResizePending != 0);
}

}  // namespace

// The normal end did not come in time: the program is stuck in a write that does not return.
[[noreturn]] void EndAtDeadline() {
    const int Signalled = EndingSignal;
    RemoveUnfinishedFiles();
    GiveBackTerminalsNow();
    EndBySignal(Signalled);
}

void OnEndingSignal(int Signal) {
    const int SavedErrno = errno;
    if (IsDeadline(Signal)) EndAtDeadline();
    NoteSignal(Signal);
    if (EndingSignal == 0) {
        EndingSignal = Signal;
        ArmDeadline();
    }
    WakeSignalWait();
    errno = SavedErrno;
}

bool EndingSignalCame() { return EndingSignal != 0; }

void InstallSignalHandlers(bool WatchResize) {
    Found = {};
    EndingSignal = 0;
    ResizePending = 0;
    StopPending = 0;
    ContinuePending = 0;
    WatchingResize = WatchResize;
    std::size_t Next = 0;
    for (int Signal : Ending) Replace(Found[Next++], Signal, OnEndingSignal);
    Replace(Found[Next++], SIGPIPE, SIG_IGN);
    Replace(Found[Next++], SIGTSTP, OnRequest);
    Replace(Found[Next++], SIGCONT, OnRequest);
    // Without a drawn screen a resize changes nothing, and its default action ignores it.
    if (WatchResize) Replace(Found[Next], SIGWINCH, OnRequest);
    ++Next;

    sigemptyset(&WatchedSet);
    for (const FoundAction& Each : Found)
        if (Each.Replaced && Each.Signal != SIGPIPE) sigaddset(&WatchedSet, Each.Signal);

    MakeDeadline(AllHandled());
}

void RestoreSignalHandlers() {
    // The deadline first: its signal must not come once its handler is gone.
    ForgetDeadline();
    for (FoundAction& Each : Found)
        if (Each.Replaced) sigaction(Each.Signal, &Each.Action, nullptr);
}

bool ResizeRequested() { return ResizePending != 0; }

bool TakeResizeRequest() {
    if (ResizePending == 0) return false;
    ResizePending = 0;
    return true;
}

bool StopOrContinueRequested() { return StopPending != 0 || ContinuePending != 0; }

bool TakeStopRequest() {
    if (StopPending == 0) return false;
    StopPending = 0;
    return true;
}

bool TakeContinueRequest() {
    if (ContinuePending == 0) return false;
    ContinuePending = 0;
    return true;
}

void StopProcess() {
    struct sigaction Default {};
    Default.sa_handler = SIG_DFL;
    sigemptyset(&Default.sa_mask);
    struct sigaction Ours {};
    sigaction(SIGTSTP, &Default, &Ours);
    sigset_t Only;
    sigemptyset(&Only);
    sigaddset(&Only, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &Only, nullptr);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &Ours, nullptr);
}

void EndBySignal(int Signal) {
    const FoundAction* Entry = FoundFor(Signal);
    if (Entry != nullptr && Entry->Action.sa_handler == SIG_IGN && !Entry->Replaced) _exit(ExitSignalBase + Signal);
    struct sigaction Default {};
    Default.sa_handler = SIG_DFL;
    sigemptyset(&Default.sa_mask);
    sigaction(Signal, &Default, nullptr);
    sigset_t Only;
    sigemptyset(&Only);
    sigaddset(&Only, Signal);
    sigprocmask(SIG_UNBLOCK, &Only, nullptr);
    raise(Signal);
    _exit(ExitSignalBase + Signal);
}

WaitOutcome WaitForDescriptor(int Descriptor, short Events, std::int64_t TimeoutMs) {
    int Result = -1;
    int Error = EINTR;
    {
        BlockedSignals Blocked;
        if (!RequestPending()) {
            pollfd Watch{Descriptor, Events, 0};
            Result = PollWithSignalMask(&Watch, 1, TimeoutMs, Blocked.Before);
            Error = errno;
        }
    }
    if (Result > 0) return WaitOutcome::Ready;
    if (Result == 0) return WaitOutcome::TimedOut;
    EndIfSignalled();
    if (Error != EINTR) return WaitOutcome::Ready;  // the call that follows meets the fault
    return WaitOutcome::Interrupted;
}

}  // namespace orvex::platform

// Signal handlers that only set flags, the one blocking wait that looks at them without a race
// (the signals are blocked while the flags are checked and the wait unblocks them in the same
// step), and the deadline timer that ends a program whose normal end does not come.
#include "platform/terminal/TerminalSignals.h"

#include <poll.h>
#include <signal.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/Capabilities.h"
#include "platform/Pc.h"
#include "platform/SignalWait.h"
#include "platform/WrittenFiles.h"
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
// SIGCONT, SIGWINCH and the deadline timer's.
std::array<FoundAction, Ending.size() + 5> Found{};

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

// The normal end did not come in time: the program is stuck in a write that does not return.
[[noreturn]] void EndAtDeadline() {
    const int Signalled = EndingSignal;
    RemoveUnfinishedFiles();
    GiveBackTerminalsNow();
    EndBySignal(Signalled);
}

#if ORVEX_HAVE_TIMER_CREATE
// The deadline is a POSIX timer with a real-time signal of its own.
timer_t Deadline{};
bool DeadlineMade = false;

void ArmDeadline() {
    if (!DeadlineMade) return;
    itimerspec Once{};
    Once.it_value.tv_sec = EndDeadlineMs / 1000;
    Once.it_value.tv_nsec = (EndDeadlineMs % 1000) * 1000000;
    timer_settime(Deadline, 0, &Once, nullptr);
}

void DisarmDeadline() {
    if (DeadlineMade) timer_delete(Deadline);
    DeadlineMade = false;
}

// SIGALRM is only ever an ending signal.
bool IsDeadline(int) { return false; }
#else
// Without POSIX timers the deadline is the interval timer, whose SIGALRM is an ending signal too:
// the first SIGALRM ends the program through its normal path, one after an ending signal is the
// deadline (whoever sent it: the program is ending already).
void ArmDeadline() {
    itimerval Once{};
    Once.it_value.tv_sec = EndDeadlineMs / 1000;
    Once.it_value.tv_usec = static_cast<suseconds_t>((EndDeadlineMs % 1000) * 1000);
    setitimer(ITIMER_REAL, &Once, nullptr);
}

void DisarmDeadline() {
    const itimerval Off{};
    setitimer(ITIMER_REAL, &Off, nullptr);
}

bool IsDeadline(int Signal) { return Signal == SIGALRM && EndingSignal != 0; }
#endif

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

void OnRequest(int Signal) {
    if (Signal == SIGWINCH) ResizePending = 1;
    if (Signal == SIGTSTP) StopPending = 1;
    if (Signal == SIGCONT) ContinuePending = 1;
    WakeSignalWait();
}

#if ORVEX_HAVE_TIMER_CREATE
void OnDeadline(int Signal, siginfo_t* Info, void*) {
    if (Info->si_code != SI_TIMER) {
        OnEndingSignal(Signal);  // the same signal sent by someone else ends the program
        return;
    }
    EndAtDeadline();
}
#else
// SIGALRM ignored when the program started stays ignored, except as the deadline.
void OnIgnoredAlarm(int Signal) {
    if (IsDeadline(Signal)) EndAtDeadline();
}
#endif

#if ORVEX_HAVE_TIMER_CREATE
sigset_t AllHandled() {
    sigset_t Set;
    sigemptyset(&Set);
    for (const FoundAction& Each : Found)
        if (Each.Replaced) sigaddset(&Set, Each.Signal);
    return Set;
}
#endif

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

#if ORVEX_HAVE_TIMER_CREATE
    // The deadline timer's signal: its handler may run while the others are blocked in a wait.
    FoundAction& Timer = Found[Next];
    Timer.Signal = SIGRTMIN;
    sigaction(Timer.Signal, nullptr, &Timer.Action);
    struct sigaction Action {};
    Action.sa_sigaction = OnDeadline;
    Action.sa_mask = AllHandled();
    sigaddset(&Action.sa_mask, Timer.Signal);
    Action.sa_flags = SA_SIGINFO;
    sigaction(Timer.Signal, &Action, nullptr);
    Timer.Replaced = true;
    sigevent Event{};
    Event.sigev_notify = SIGEV_SIGNAL;
    Event.sigev_signo = Timer.Signal;
    DeadlineMade = timer_create(CLOCK_MONOTONIC, &Event, &Deadline) == 0;
#else
    // SIGALRM brings the deadline; where it was ignored, a handler that takes only the deadline.
    if (!FoundFor(SIGALRM)->Replaced) {
        FoundAction& Alarm = Found[Next];
        Alarm.Signal = SIGALRM;
        struct sigaction Action {};
        Action.sa_handler = OnIgnoredAlarm;
        sigfillset(&Action.sa_mask);
        sigaction(SIGALRM, &Action, &Alarm.Action);
        Alarm.Replaced = true;
    }
#endif
}

void RestoreSignalHandlers() {
    // The timer first: its signal must not come once its handler is gone.
    DisarmDeadline();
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

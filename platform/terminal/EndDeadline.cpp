// The end deadline as a POSIX timer with a real-time signal of its own
// (platform/terminal/EndDeadlineFallback.cpp stands in without POSIX timers).
#include "platform/terminal/EndDeadline.h"

#include <time.h>

#include "platform/terminal/TerminalSignals.h"

namespace orvex::platform {
namespace {

timer_t Deadline{};
bool DeadlineMade = false;
struct sigaction ActionFound {};  // the timer signal's action as found

void OnDeadline(int Signal, siginfo_t* Info, void*) {
    if (Info->si_code != SI_TIMER) {
        OnEndingSignal(Signal);  // the same signal sent by someone else ends the program
        return;
    }
    EndAtDeadline();
}

}  // namespace

// Its handler may run while the other handled signals are blocked in a wait.
void MakeDeadline(const sigset_t& Handled) {
    sigaction(SIGRTMIN, nullptr, &ActionFound);
    struct sigaction Action {};
    Action.sa_sigaction = OnDeadline;
    Action.sa_mask = Handled;
    sigaddset(&Action.sa_mask, SIGRTMIN);
    Action.sa_flags = SA_SIGINFO;
    sigaction(SIGRTMIN, &Action, nullptr);
    sigevent Event{};
    Event.sigev_notify = SIGEV_SIGNAL;
    Event.sigev_signo = SIGRTMIN;
    DeadlineMade = timer_create(CLOCK_MONOTONIC, &Event, &Deadline) == 0;
}

void ArmDeadline() {
    if (!DeadlineMade) return;
    itimerspec Once{};
    Once.it_value.tv_sec = EndDeadlineMs / 1000;
    Once.it_value.tv_nsec = (EndDeadlineMs % 1000) * 1000000;
    timer_settime(Deadline, 0, &Once, nullptr);
}

void ForgetDeadline() {
    if (DeadlineMade) timer_delete(Deadline);
    DeadlineMade = false;
    sigaction(SIGRTMIN, &ActionFound, nullptr);
}

// SIGALRM is only ever an ending signal.
bool IsDeadline(int) { return false; }

}  // namespace orvex::platform

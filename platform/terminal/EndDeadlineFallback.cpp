// The end deadline without POSIX timers: the interval timer, whose SIGALRM is an ending signal
// too. The first SIGALRM ends the program through its normal path; one after an ending signal is
// the deadline (whoever sent it: the program is ending already).
#include <sys/time.h>

#include "platform/terminal/EndDeadline.h"
#include "platform/terminal/TerminalSignals.h"

namespace orvex::platform {
namespace {

bool AlarmReplaced = false;
struct sigaction ActionFound {};  // SIGALRM's action as found, where it was ignored

// SIGALRM ignored when the program started stays ignored, except as the deadline.
void OnIgnoredAlarm(int Signal) {
    if (IsDeadline(Signal)) EndAtDeadline();
}

}  // namespace

void MakeDeadline(const sigset_t&) {
    AlarmReplaced = false;
    struct sigaction Current {};
    sigaction(SIGALRM, nullptr, &Current);
    if (Current.sa_handler != SIG_IGN) return;  // the ending signals' handler takes it
    struct sigaction Action {};
    Action.sa_handler = OnIgnoredAlarm;
    sigfillset(&Action.sa_mask);
    sigaction(SIGALRM, &Action, &ActionFound);
    AlarmReplaced = true;
}

void ArmDeadline() {
    itimerval Once{};
    Once.it_value.tv_sec = EndDeadlineMs / 1000;
    Once.it_value.tv_usec = static_cast<suseconds_t>((EndDeadlineMs % 1000) * 1000);
    setitimer(ITIMER_REAL, &Once, nullptr);
}

void ForgetDeadline() {
    const itimerval Off{};
    setitimer(ITIMER_REAL, &Off, nullptr);
    if (AlarmReplaced) sigaction(SIGALRM, &ActionFound, nullptr);
    AlarmReplaced = false;
}

bool IsDeadline(int Signal) { return Signal == SIGALRM && EndingSignalCame(); }

}  // namespace orvex::platform

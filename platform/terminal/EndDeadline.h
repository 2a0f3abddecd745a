// The end deadline: after an ending signal, the program ends by itself when its normal end has
// not come within EndDeadlineMs (stuck in a write that does not return).
#pragma once

#include <signal.h>

namespace orvex::platform {

// Made as the signal handlers are installed; Handled holds every signal they took over.
void MakeDeadline(const sigset_t& Handled);
// Started by the first ending signal (from its handler).
void ArmDeadline();
// Stopped, and its signal's action given back.
void ForgetDeadline();
// Whether this arrival of an ending signal is the deadline itself.
bool IsDeadline(int Signal);

// From TerminalSignals.cpp, for the deadline's handlers.
void OnEndingSignal(int Signal);
[[noreturn]] void EndAtDeadline();
bool EndingSignalCame();

}  // namespace orvex::platform

// The signals of the terminal host. A signal that ends a program (the interrupt, quit and hangup
// signals, SIGTERM, the user and alarm signals, the CPU and file size limits) is noted for the
// platform's services to end the program through its normal path, which gives the terminal back
// and then ends the process by that same signal. A program that has not ended a short while after
// such a signal (its output blocked on a terminal or pipe that stopped reading) is ended from the
// handler: the terminal modes given back first. SIGTSTP asks for a stop, SIGCONT for the terminal
// to be taken up again, SIGWINCH (only while the screen is drawn) for a redraw. SIGPIPE is
// ignored: a closed pipe is met as a failed write. A signal ignored when the program started
// stays ignored. No handler restarts a blocked call, so waits wake up and look.
#pragma once

#include <cstdint>

namespace orvex::platform {

struct SignalSetting;

// Puts the handlers in place, noting in Signals what they replace. Signals is the fresh setting of the
// host's record in use (HostStateInUse), which the handlers reach. WatchResize: the screen is
// drawn on a terminal, so its size changes matter.
void InstallSignalHandlers(SignalSetting& Signals, bool WatchResize);
// The handlers as found; nothing of the program can end it from a handler any more.
void RestoreSignalHandlers(SignalSetting& Signals);

// How long the normal end may take after an ending signal before the handler ends the program.
constexpr std::int64_t EndDeadlineMs = 300;

// A terminal resize arrived and was not yet taken.
bool ResizeRequested();
// Takes the resize request: true when there was one.
bool TakeResizeRequest();
// A stop request or a continue came and was not yet taken (the resize is left to the frames).
bool StopOrContinueRequested();
// Takes a stop request (SIGTSTP): true when there was one.
bool TakeStopRequest();
// Takes a continue (SIGCONT): true when the program was continued since the last look.
bool TakeContinueRequest();

// Stops the process as the default action of SIGTSTP does (not at all in a process group that no
// shell controls); returns once it is continued.
void StopProcess();

// Ends the process by the signal with its default action (after the terminal was given back),
// or with 128 + signal when the signal was ignored at the start. Safe in a signal handler.
[[noreturn]] void EndBySignal(const SignalSetting& Signals, int Signal);

enum class WaitOutcome { Ready, TimedOut, Interrupted };

// Blocks until the descriptor is ready for Events (poll's POLLIN or POLLOUT; its end or an error
// count as ready), the timeout passes (-1: no timeout) or a signal comes. A signal that ends the
// program ends it here; a resize, stop or continue request gives Interrupted, for the caller to
// act on before it waits again. No signal can slip in between the look and the wait.
WaitOutcome WaitForDescriptor(const SignalSetting& Signals, int Descriptor, short Events, std::int64_t TimeoutMs);

}  // namespace orvex::platform

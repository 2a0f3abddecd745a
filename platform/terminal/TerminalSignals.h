// The signals of the terminal host. SIGINT, SIGTERM and SIGHUP only note the signal for the
// platform's services to end the program through the normal path; SIGWINCH only notes a resize;
// SIGPIPE is ignored. No handler restarts a blocked call, so waits wake up and look.
#pragma once

#include <cstdint>

namespace orvex::platform {

void InstallSignalHandlers();
void RestoreSignalHandlers();

// A terminal resize arrived and was not yet taken.
bool ResizeRequested();
// Takes the resize request: true when there was one.
bool TakeResizeRequest();

enum class WaitOutcome { Readable, TimedOut, Interrupted };

// Blocks until the descriptor has input (or its end, or an error), the timeout passes (-1: no
// timeout) or a signal comes. A signal that ends the program ends it here; a resize gives
// Interrupted. No signal can slip in between the check and the wait.
WaitOutcome WaitForReadable(int Descriptor, std::int64_t TimeoutMs);

}  // namespace orvex::platform

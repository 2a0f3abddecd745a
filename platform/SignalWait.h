// The one way this program waits for descriptors and signals together: the caller blocks the
// signals it looks at, looks at what their handlers noted, and then waits with the mask it had
// before, so that a signal that comes after the look always ends the wait (no race).
#pragma once

#include <poll.h>
#include <signal.h>

#include <cstdint>

namespace orvex::platform {

// poll over Watch[0..Count) with Mask as the signal mask for the time of the wait only; the
// caller's mask is in force before and after. TimeoutMs -1 waits without end. As ppoll: the
// number of ready descriptors, 0 when the time ran out, -1 with errno EINTR when a signal's
// handler ran (or another errno of poll).
int PollWithSignalMask(pollfd* Watch, nfds_t Count, std::int64_t TimeoutMs, const sigset_t& Mask);

// Every handler of a signal that a wait must not miss calls this (async-signal-safe). Where the
// system has no ppoll, the wait is a poll that also watches a pipe, and this writes a byte to it.
void WakeSignalWait();

}  // namespace orvex::platform

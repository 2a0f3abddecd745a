// The race-free wait for descriptors and signals: ppoll swaps the mask in the same step as the
// wait begins (platform/SignalWaitFallback.cpp stands in where the system has no ppoll).
#include "platform/SignalWait.h"

#include <ctime>

namespace orvex::platform {

int PollWithSignalMask(pollfd* Watch, nfds_t Count, std::int64_t TimeoutMs, const sigset_t& Mask) {
    const timespec Timeout{static_cast<time_t>(TimeoutMs / 1000), static_cast<long>(TimeoutMs % 1000) * 1000000};
    return ::ppoll(Watch, Count, TimeoutMs < 0 ? nullptr : &Timeout, &Mask);
}

// ppoll needs no wake: the handler's signal itself ends the wait.
void WakeSignalWait() {}

}  // namespace orvex::platform

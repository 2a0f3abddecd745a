// Monotonic clock readings; both are served without a system call on Linux.
#include "platform/terminal/TerminalClock.h"

#include <time.h>

namespace orvex::platform {

std::int64_t Milliseconds(clockid_t Clock) {
    timespec Now{};
    clock_gettime(Clock, &Now);
    return static_cast<std::int64_t>(Now.tv_sec) * 1000 + Now.tv_nsec / 1000000;
}

std::int64_t ClockMs() { return Milliseconds(CLOCK_MONOTONIC); }

}  // namespace orvex::platform

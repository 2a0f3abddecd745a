// The coarse monotonic clock (platform/terminal/CoarseClockFallback.cpp stands in without it).
#include "platform/terminal/TerminalClock.h"

namespace orvex::platform {

std::int64_t CoarseClockMs() { return Milliseconds(CLOCK_MONOTONIC_COARSE); }

}  // namespace orvex::platform

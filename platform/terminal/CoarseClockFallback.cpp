// Where the system has no coarse monotonic clock, the exact one serves.
#include "platform/terminal/TerminalClock.h"

namespace orvex::platform {

std::int64_t CoarseClockMs() { return ClockMs(); }

}  // namespace orvex::platform

// The monotonic clocks of the terminal host, in milliseconds.
#pragma once

#include <time.h>

#include <cstdint>

namespace orvex::platform {

// Cheap and coarse (a few milliseconds): enough to pace frames and keyboard polls.
std::int64_t CoarseClockMs();
// The clock's reading in milliseconds.
std::int64_t Milliseconds(clockid_t Clock);
// Exact to the millisecond: the time key bytes arrived, for the key decoder's deadlines.
std::int64_t ClockMs();

}  // namespace orvex::platform

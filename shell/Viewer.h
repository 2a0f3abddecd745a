// The viewer program: start-up, then the main menu loop until the program ends.
#pragma once

#include "state/BuildConfiguration.h"

namespace orvex {

// The whole program of a build; it never returns (every end is a platform::ProgramEnd).
[[noreturn]] void RunViewer(const BuildConfiguration& Configuration);

}  // namespace orvex

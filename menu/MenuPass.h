// The pass at the top of every menu cycle: resets the output settings, re-opens the help file
// after the first pass, looks for "PRINTOK" in the preamble and shows the menu block.
#pragma once

#include "output/SectionOutput.h"

namespace orvex {

// Leaves the reader at the first line of section 1.
void MenuPass(MenuEntry Entry);

}  // namespace orvex

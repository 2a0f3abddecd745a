// The pass at the top of every menu cycle: resets the output settings, re-opens the help file
// after the first pass, looks for "PRINTOK" in the preamble and shows the menu block.
#pragma once

namespace orvex {

enum class MenuEntry {
    Direct,       // straight to the resets
    EndOfOutput,  // the console first, and "[ANY KEY]" after all sections went to the screen
};

// Leaves the reader at the first line of section 1.
void MenuPass(MenuEntry Entry);

}  // namespace orvex

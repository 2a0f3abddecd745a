// Writing one section or all sections to the screen or the printer, with paging, pause (P)
// and abandon (Q) between lines.
#pragma once

namespace orvex {

// Where the menu pass that follows an output begins.
enum class MenuEntry {
    Direct,       // straight to the resets
    EndOfOutput,  // the console first, and "[ANY KEY]" after all sections went to the screen
};

// Runs the output the menu settled; returns the menu pass entry that comes next. The end of the
// help file inside the text does not return: it reaches the menu loop as the end-of-output entry.
MenuEntry OutputSections();

}  // namespace orvex

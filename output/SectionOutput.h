// Writing one section or all sections to the screen or the printer, with paging, pause (P)
// and abandon (Q) between lines.
#pragma once

#include "helpfile/MenuPass.h"

namespace orvex {

// Runs the output the menu settled; returns the menu pass entry that comes next. The end of the
// help file inside the text does not return: it reaches the menu loop as the end-of-output entry.
MenuEntry OutputSections();

}  // namespace orvex

// The checker's findings on how a help file was read: code page 437 or UTF-8 and why (a note,
// wherever the two differ: a byte-order mark or a byte from 128 up; plain ASCII reads alike), and
// the characters the author will not see as written (warnings, by line and column).
#pragma once

#include <vector>

#include "check/HelpFileCheck.h"
#include "check/HelpFileLines.h"

namespace orvex {

// Adds the findings to Findings; lines the viewer never shows (remarks, delimiter lines) give none.
void CheckEncoding(const HelpFileLines& File, std::vector<Finding>& Findings);

}  // namespace orvex

// Where the screen that ncurses makes takes its size from.
#pragma once

namespace orvex::platform {

// Before a screen is made: its size comes from the terminal, not from LINES and COLUMNS.
void SizeFromTerminal();

}  // namespace orvex::platform

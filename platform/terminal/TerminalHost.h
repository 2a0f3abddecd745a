// The real host: the PC screen drawn in a Linux terminal with ncurses, keys decoded from the
// terminal, standard input and output redirected as DOS allows, the printer device, and the
// terminal restored on every end.
#pragma once

namespace orvex::platform {

// Runs the program in the terminal and returns its exit status (for main to return).
int RunInTerminal(int ArgumentCount, char** Arguments, void (*Program)());

}  // namespace orvex::platform

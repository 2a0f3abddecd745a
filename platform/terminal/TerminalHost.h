// The real host: the PC screen drawn in a Linux terminal with ncurses, keys decoded from the
// terminal, standard input and output redirected as DOS allows, the printer device, and the
// terminal restored on every end.
#pragma once

namespace orvex::platform {

// Runs the program in the terminal and returns its exit status (for main to return). An end by a
// signal does not return: once the terminal is given back, the process ends by that signal.
int RunInTerminal(int ArgumentCount, char** Arguments, void (*Program)());

}  // namespace orvex::platform

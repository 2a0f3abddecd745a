// The real host: the PC screen drawn in a Linux terminal with its terminfo sequences, keys decoded from the
// terminal, standard input and output redirected as DOS allows, the printer device, and the
// terminal restored on every end.
#pragma once

#include <string_view>

namespace orvex::platform {

// Runs the program in the terminal and returns its exit status (for main to return). An end by a
// signal does not return: once the terminal is given back, the process ends by that signal.
// Shown is the program's name as the host's own notices on the screen give it ("KOMBIX").
int RunInTerminal(int ArgumentCount, char** Arguments, std::string_view Shown, void (*Program)());

}  // namespace orvex::platform

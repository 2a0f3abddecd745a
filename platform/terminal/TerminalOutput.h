// Raw writes to an output descriptor: redirected console bytes, and the host's own text after
// the terminal is given back.
#pragma once

#include <string_view>

namespace orvex::platform {

// Writes every byte, over partial writes and interrupted calls; false when the descriptor
// refuses them (a closed pipe, a full disk).
bool WriteAllBytes(int Descriptor, std::string_view Bytes);

// Prints the answer to --help or --version on standard output without touching the terminal,
// and gives the exit status: 0, or 4 with a line on standard error when it cannot be written.
int PrintOptionAnswer(const char* Invoked, std::string_view Answer);

}  // namespace orvex::platform

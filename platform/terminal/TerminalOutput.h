// Raw writes to an output descriptor: redirected console bytes, and the host's own text after
// the terminal is given back.
#pragma once

#include <string_view>

namespace orvex::platform {

// Writes every byte, over partial writes and interrupted calls; false when the descriptor
// refuses them (a closed pipe, a full disk).
bool WriteAllBytes(int Descriptor, std::string_view Bytes);

// Writes every byte of the program's output: a write that a signal interrupted, and every short
// one, calls ActOnSignals (which ends or stops the program as the signals ask) before it goes on;
// a descriptor that is not ready is waited for as the keys are. Returns 0, or the system's error
// number when the descriptor refuses the bytes.
int WriteOutputBytes(int Descriptor, std::string_view Bytes, void (*ActOnSignals)());

// Prints the answer to --help or --version on standard output without touching the terminal,
// and gives the exit status: 0, or 4 with a line on standard error when it cannot be written.
int PrintOptionAnswer(const char* Invoked, std::string_view Answer);

// Tells on standard error that an argument is no option, and how to learn the options, without
// touching the terminal; gives the exit status of an unknown option.
int PrintUnknownOption(const char* Invoked, std::string_view Argument);

}  // namespace orvex::platform

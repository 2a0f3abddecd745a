// --help and --version, the two options every program of the family answers as Unix commands
// do, before the terminal is taken. Every other argument keeps the exact command-line rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/BuildConfiguration.h"

namespace orvex {

// The text to print when an argument is exactly "--help" or "--version" (the first such
// argument counts): the usage text or the version line. Nothing for any other command line.
std::optional<std::string> UnixOptionAnswer(const BuildConfiguration& Configuration, std::string_view Version,
                                            int ArgumentCount, const char* const* Arguments);

}  // namespace orvex

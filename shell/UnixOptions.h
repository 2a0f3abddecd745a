// The options every program of the family takes as Unix commands do, before the terminal is
// taken: --help (-h) and --version (-V); any other argument that begins with "-" is refused, and
// "--" ends the options. Every other argument keeps the exact command-line rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/BuildConfiguration.h"

namespace orvex {

struct UnixOptions {
    std::optional<std::string> Answer;         // the usage text or the version line, for standard output
    std::optional<std::string> UnknownOption;  // an argument taken for an option that is none
};

// Looks at the arguments up to the first "--": the first one that begins with "-" (and is more
// than "-") decides: --help or -h the usage text, --version or -V the version line, any other a
// refusal. The first "--" is taken out of the arguments, so that what follows it is the viewer's
// command line as typed ("-" alone is a name too). Arguments ends with a null pointer, as main's does.
UnixOptions ReadUnixOptions(const BuildConfiguration& Configuration, std::string_view Version, int& ArgumentCount,
                            char** Arguments);

}  // namespace orvex

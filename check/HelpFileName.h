// Whether the viewers can open a help file under its own name: they look a file up by a DOS name,
// NAME.HLP with a name of eight characters at most, case not mattering, and no further full stop.
#pragma once

#include <optional>
#include <string_view>

#include "check/Findings.h"

namespace orvex {

// A warning for the file as a whole when the file at Path (its last part is its name) cannot be
// opened by the viewers under that name; nothing when it can, or for standard input ("-"), which
// has no name.
std::optional<Finding> NameFinding(std::string_view Path);

}  // namespace orvex

// hlp-language-server's command line: the options that set its limits and how the editor saves
// help files, --help and --version; then the server on standard input and output.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace orvex {

constexpr int ServerUsageError = 2;

int RunServerCommand(const std::vector<std::string>& Arguments, std::ostream& Out, std::ostream& Err);

}  // namespace orvex

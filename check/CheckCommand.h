// The hlpcheck command: its options, each named help file checked in turn, the findings and its own
// complaints on standard error, the outline of --list on standard output.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

constexpr int CheckClean = 0;        // no errors (warnings allowed unless -Werror)
constexpr int CheckFoundErrors = 1;  // an error in a file, or a file that cannot be read
constexpr int CheckUsageError = 2;   // an unknown option or no file named
constexpr int CheckOutputFailed = 4; // standard output cannot be written (as the viewers' status for it)

struct CheckSetting {
    std::string_view Version;  // shown by --version
    bool Utf8 = true;          // the terminal takes UTF-8: help file text shows as its glyphs
};

// Arguments without the program name; returns the exit status. Out gets the outline (and the
// answers to --help and --version), Err the findings.
int RunCheckCommand(const std::vector<std::string>& Arguments, const CheckSetting& Setting, std::ostream& Out,
                    std::ostream& Err);

}  // namespace orvex

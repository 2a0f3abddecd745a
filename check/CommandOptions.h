// The command line of an author's command (hlpcheck, hlpexport) taken apart: short options that
// may come together ("-lv", "-ftext"), long ones with their value joined ("--format=text") or
// following, "--" ending the options, "-" a file (standard input). Nothing here prints or exits.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

struct OptionRule {
    char Letter = 0;          // its short form, 0 for none
    std::string_view Name;    // its long form without the dashes; with one dash when SingleDash ("-Werror")
    bool TakesValue = false;
    bool EndsOptions = false; // --help, --version: what follows it is not looked at
    bool SingleDash = false;  // written "-NAME", a word of its own that never bundles
};

struct ChosenOption {
    std::size_t Rule;         // its place in the rules
    std::string Value;        // what it was given, when it takes a value
};

struct ParsedCommandLine {
    std::vector<ChosenOption> Options;  // in the order given
    std::vector<std::string> Files;     // the other arguments, in order
    std::string Complaint;              // not empty for a usage error: what is wrong, naming the argument
};

// Takes the arguments (without the program name) apart by the rules; stops at the first usage
// error or at an option that ends the options.
ParsedCommandLine ParseCommandLine(std::span<const std::string> Arguments, std::span<const OptionRule> Rules);

}  // namespace orvex

// The frame of an author's command (hlpcheck, hlpexport): the locale, standard output written with
// the system's own calls so that a failure keeps its reason, and the last word when it fails.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WrittenFiles.h"

namespace orvex::platform {

struct AuthorCommand {
    std::string_view Program;  // "hlpcheck": the start of its own messages
    int OutputFailed;          // the status when standard output cannot be written
    int OutOfMemory;           // the status when no memory is left
};

// Runs the command on the arguments (without the program name), Utf8 telling whether the locale
// takes UTF-8, Out standard output and Err standard error, and returns its status; when standard
// output could not be written, "PROGRAM: standard output: reason" on standard error and OutputFailed.
using AuthorCommandRun =
    std::function<int(const std::vector<std::string>& Arguments, bool Utf8, std::ostream& Out, std::ostream& Err)>;
int RunAuthorCommand(const AuthorCommand& Command, int ArgumentCount, char** Arguments, const AuthorCommandRun& Run);

// What standard output is, by device and inode, so that a command never writes into its own input.
std::optional<FileIdentity> StandardOutputIdentity();

}  // namespace orvex::platform

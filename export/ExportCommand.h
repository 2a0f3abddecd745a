// The hlpexport command: one help file read and checked by the viewer's rules, then written as a
// web page or as plain text; the check's findings on standard error.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "check/CheckCommand.h"

namespace orvex {

// The same statuses as hlpcheck's.
constexpr int ExportDone = 0;        // written (warnings allowed)
constexpr int ExportRefused = 1;     // the file holds an error or cannot be read
constexpr int ExportUsageError = 2;  // an unknown option, format or language tag, no file or more than one
constexpr int ExportOutputFailed = CheckOutputFailed;  // the output (OUT or standard output) cannot be written

struct ExportSetting {
    std::string_view Version;  // shown by --version
    bool Utf8 = true;          // standard error takes UTF-8: the file's bytes in findings show as glyphs
};

// Arguments without the program name; Out is standard output, the document's place unless -o
// names a file. Returns the exit status.
int RunExportCommand(const std::vector<std::string>& Arguments, const ExportSetting& Setting, std::ostream& Out,
                     std::ostream& Err);

}  // namespace orvex

// A named help file opened for a command, and its findings told in the form compilers use: shared
// by hlpcheck and hlpexport, so both speak alike.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "check/Findings.h"
#include "check/HelpFileLines.h"

namespace orvex {

// The name a report gives a file: as typed, every byte that is not printable ASCII as \xHH;
// standard input ("-") as <stdin>.
std::string ShownFileName(const std::string& Path);

// Opens the file at Path ("-": standard input) for reading; false, with "FILE: error: reason" on
// Out, when it is not a regular file or cannot be opened.
bool OpenNamedHelpFile(const std::string& Path, HelpFileLines& File, std::ostream& Out);

struct ReportChoice {
    bool Notes = false;              // print the notes too
    bool WarningsAreErrors = false;  // a warning counts, and is printed, as an error
    bool Utf8 = true;                // the output takes UTF-8: the file's bytes in messages show as glyphs
};

// Prints each finding of the file at Path as "FILE:LINE: error|warning|note: message" ("FILE:" for
// the file as a whole); false when one of them is an error.
bool ReportFindings(const std::string& Path, const std::vector<Finding>& Findings, const ReportChoice& Choice,
                    std::ostream& Out);

}  // namespace orvex

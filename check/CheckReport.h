// A named help file read for a command, and its findings told in the form compilers use:
// shared by hlpcheck and hlpexport, so both speak alike.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "check/HelpFileCheck.h"
#include "check/HelpFileLines.h"

namespace orvex {

// Reads the file at Path by the viewer's line rules; false, with "FILE: error: reason" on Out,
// when it cannot be read.
bool ReadNamedHelpFile(const std::string& Path, HelpFileLines& File, std::ostream& Out);

struct ReportChoice {
    bool Notes = false;              // print the notes too
    bool WarningsAreErrors = false;  // a warning counts, and is printed, as an error
};

// Prints each finding of the file at Path as "FILE:LINE: error|warning|note: message"; false
// when one of them is an error.
bool ReportFindings(const std::string& Path, const std::vector<Finding>& Findings, const ReportChoice& Choice,
                    std::ostream& Out);

}  // namespace orvex

// Opening a named help file and printing its findings.
#include "check/CheckReport.h"

#include "check/PrintableText.h"

namespace orvex {

// Standard input is named "<stdin>"; any other path goes through EscapedName, so the name shows
// the same way in every line about the file.
std::string ShownFileName(const std::string& Path) { return Path == "-" ? "<stdin>" : EscapedName(Path); }

bool OpenNamedHelpFile(const std::string& Path, HelpFileLines& File, std::ostream& Out) {
    if (OpenHelpFileLines(Path, File)) return true;
    // File.Failure holds the reason the open gave.
    Out << ShownFileName(Path) << ": error: " << File.Failure << '\n';
    return false;
}

bool ReportFindings(const std::string& Path, const std::vector<Finding>& Findings, const ReportChoice& Choice,
                    std::ostream& Out) {
    const std::string Shown = ShownFileName(Path);
    bool Clean = true;
    for (const Finding& Found : Findings) {
        if (Found.Level == Severity::Note && !Choice.Notes) continue;
        Out << Shown;
        if (Found.Line > 0) Out << ':' << Found.Line;
        if (Found.Column > 0) Out << ':' << Found.Column;
        Out << ": ";
        const std::string Message = ShownText(Found.Message, Choice.Utf8);
        // Under -Werror a warning is counted and printed as an error, marked " [-Werror]" at its
        // end.
        if (Found.Level == Severity::Error || (Found.Level == Severity::Warning && Choice.WarningsAreErrors)) {
            Clean = false;
            Out << "error: " << Message << (Found.Level == Severity::Warning ? " [-Werror]" : "") << '\n';
        } else {
            Out << (Found.Level == Severity::Warning ? "warning: " : "note: ") << Message << '\n';
        }
    }
    return Clean;
}

}  // namespace orvex

// Reading a named help file and printing its findings. It opens the paths it is given: reading
// them is the commands' job.
#include "check/CheckReport.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "check/PrintableText.h"

namespace orvex {

bool ReadNamedHelpFile(const std::string& Path, HelpFileLines& File, std::ostream& Out) {
    const std::string Shown = EscapedName(Path);
    std::error_code Status;
    if (std::filesystem::is_directory(Path, Status)) {
        Out << Shown << ": error: is a directory\n";
        return false;
    }
    std::ifstream In(Path, std::ios::binary);
    if (!In) {
        Out << Shown << ": error: cannot be opened: " << std::generic_category().message(errno) << '\n';
        return false;
    }
    if (!ReadHelpFileLines(In, File)) {
        Out << Shown << ": error: cannot be read\n";
        return false;
    }
    return true;
}

bool ReportFindings(const std::string& Path, const std::vector<Finding>& Findings, const ReportChoice& Choice,
                    std::ostream& Out) {
    const std::string Shown = EscapedName(Path);
    bool Clean = true;
    for (const Finding& Found : Findings) {
        if (Found.Level == Severity::Note && !Choice.Notes) continue;
        Out << Shown << ':' << Found.Line;
        if (Found.Column > 0) Out << ':' << Found.Column;
        Out << ": ";
        if (Found.Level == Severity::Error || (Found.Level == Severity::Warning && Choice.WarningsAreErrors)) {
            Clean = false;
            Out << "error: " << Found.Message << (Found.Level == Severity::Warning ? " [-Werror]" : "") << '\n';
        } else {
            Out << (Found.Level == Severity::Warning ? "warning: " : "note: ") << Found.Message << '\n';
        }
    }
    return Clean;
}

}  // namespace orvex

// hlpcheck's command line and report.
#include "check/CheckCommand.h"

#include "check/CheckReport.h"
#include "check/HelpFileCheck.h"
#include "check/HelpFileLines.h"
#include "check/PrintableText.h"

namespace orvex {
namespace {

constexpr std::string_view Usage =
    "Usage: hlpcheck [OPTION]... FILE...\n"
    "Check help files for the ORVEX viewers. Each finding is one line, FILE:LINE: error: ...\n"
    "where the viewers stop with their format error, FILE:LINE: warning: ... where they show\n"
    "the file otherwise than its author most likely meant.\n"
    "\n"
    "  -l, --list     also print each file's outline: section numbers and first lines\n"
    "  -v, --verbose  also print notes for the author's information\n"
    "  -Werror        make every warning an error\n"
    "      --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "Exit status: 0 no errors, 1 errors (or a file that cannot be read), 2 a usage error.\n";

struct Options {
    bool List = false;
    bool Verbose = false;
    bool WarningsAreErrors = false;
    std::vector<std::string> Files;
};

int UsageError(std::ostream& Err, const std::string& Complaint) {
    Err << "hlpcheck: " << Complaint << "\nTry 'hlpcheck --help' for more information.\n";
    return CheckUsageError;
}

// Checks one file and prints its findings; false when it holds an error.
bool CheckFile(const std::string& Path, const Options& Chosen, const CheckSetting& Setting, std::ostream& Out) {
    HelpFileLines File;
    if (!ReadNamedHelpFile(Path, File, Out)) return false;
    const HelpFileCheck Check = CheckHelpFile(File);
    const bool Clean = ReportFindings(Path, Check.Findings, {Chosen.Verbose, Chosen.WarningsAreErrors}, Out);
    if (Chosen.List) {
        Out << EscapedName(Path) << ":\n";
        for (const SectionOutline& Section : Check.Sections) {
            std::string Number = std::to_string(Section.Number);
            Out << std::string(Number.size() < 5 ? 5 - Number.size() : 0, ' ') << Number << "  "
                << ShownText(Section.Text, Setting.Utf8) << '\n';
        }
    }
    return Clean;
}

}  // namespace

int RunCheckCommand(const std::vector<std::string>& Arguments, const CheckSetting& Setting, std::ostream& Out,
                    std::ostream& Err) {
    Options Chosen;
    bool OptionsEnded = false;
    for (const std::string& Argument : Arguments) {
        if (OptionsEnded || Argument.size() < 2 || Argument.front() != '-') {
            Chosen.Files.push_back(Argument);
        } else if (Argument == "--") {
            OptionsEnded = true;
        } else if (Argument == "--help") {
            Out << Usage;
            return CheckClean;
        } else if (Argument == "--version") {
            Out << "hlpcheck (ORVEX) " << Setting.Version << '\n';
            return CheckClean;
        } else if (Argument == "-l" || Argument == "--list") {
            Chosen.List = true;
        } else if (Argument == "-v" || Argument == "--verbose") {
            Chosen.Verbose = true;
        } else if (Argument == "-Werror") {
            Chosen.WarningsAreErrors = true;
        } else {
            return UsageError(Err, "unknown option '" + EscapedName(Argument) + "'");
        }
    }
    if (Chosen.Files.empty()) return UsageError(Err, "no help file named");
    bool Clean = true;
    for (const std::string& Path : Chosen.Files)
        if (!CheckFile(Path, Chosen, Setting, Out)) Clean = false;
    return Clean ? CheckClean : CheckFoundErrors;
}

}  // namespace orvex

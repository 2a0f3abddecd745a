// hlpcheck's command line and report.
#include "check/CheckCommand.h"

#include <new>

#include "check/CheckReport.h"
#include "check/CommandOptions.h"
#include "check/HelpFileCheck.h"
#include "check/HelpFileName.h"
#include "check/HelpFileLines.h"
#include "check/PrintableText.h"
#include "platform/AuthorCommand.h"

namespace orvex {
namespace {

// Printed whole on standard output by --help, which then ends the command with status 0 before any
// file is opened.
constexpr std::string_view Usage =
    "Usage: hlpcheck [OPTION]... FILE...\n"
    "Check help files for the ORVEX viewers. Each finding is one line on standard error,\n"
    "FILE:LINE: error: ... where the viewers stop with their format error, FILE:LINE: warning: ...\n"
    "where they show the file otherwise than its author most likely meant. FILE - is standard input.\n"
    "\n"
    "  -l, --list     also print each file's outline on standard output: section numbers and\n"
    "                 first lines\n"
    "  -v, --verbose  also print notes for the author's information\n"
    "  -Werror        make every warning an error\n"
    "      --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "Exit status: 0 no errors, 1 errors (or a file that cannot be read), 2 a usage error,\n"
    "4 standard output cannot be written.\n";

// What the command line chose, filled in once by CheckNamedFiles and handed unchanged to every
// CheckFile call.
struct Options {
    bool List = false;
    bool Verbose = false;
    bool WarningsAreErrors = false;
    std::vector<std::string> Files;
};

// Every complaint about the command line ends the run with status 2, before any file is checked.
int UsageError(std::ostream& Err, const std::string& Complaint) {
    Err << "hlpcheck: " << Complaint << "\nTry 'hlpcheck --help' for more information.\n";
    return CheckUsageError;
}

// One line of the outline: the section's number, right-aligned in five columns, and its first line.
void PrintOutlineLine(const SectionOutline& Section, bool Utf8, std::ostream& Out) {
    // Example: section 42 gives "42", three blanks before it and two after, "   42  text"; numbers
    // of five or more digits get no padding.
    const std::string Number = std::to_string(Section.Number);
    Out << std::string(Number.size() < 5 ? 5 - Number.size() : 0, ' ') << Number << "  "
        << ShownText(Section.Text, Utf8) << '\n';
}

// No memory left for a file: the file is named if there is memory for its name.
void TellOutOfMemory(std::ostream& Err, const std::string& Path) {
    // ShownFileName builds a new string, which can fail again; the fallback line then needs no
    // memory of its own.
    try {
        Err << ShownFileName(Path) << ": error: out of memory\n";
    } catch (const std::bad_alloc&) {
        Err << "hlpcheck: out of memory\n";
    }
}

// OutputRefused is kept apart from Errors so that the run can end with status 4 while later files
// are still checked.
enum class FileChecked { Clean, Errors, OutputRefused };

// Whether standard output is the file itself: the outline would be written into it as it is read.
bool OutputIsTheFile(const HelpFileLines& File) {
    // With no identity for standard output, the file is never taken for it.
    const auto Output = platform::StandardOutputIdentity();
    return Output && Output == platform::IdentityOfDescriptor(File.Source.Descriptor);
}

// Checks one file and reports it.
FileChecked CheckFile(const std::string& Path, const Options& Chosen, const CheckSetting& Setting, std::ostream& Out,
                      std::ostream& Err) {
    try {
        HelpFileLines File;
        // OpenNamedHelpFile has already written the reason to Err, so the file only counts as
        // having errors.
        if (!OpenNamedHelpFile(Path, File, Err)) return FileChecked::Errors;
        PartKeeper Outline;
        if (Chosen.List) {
            // Tested only with --list and before anything is written for this file, so a refused
            // file leaves no heading on the output.
            if (OutputIsTheFile(File)) {
                Err << "hlpcheck: standard output: cannot be written: the help file " << ShownFileName(Path) << '\n';
                return FileChecked::OutputRefused;
            }
            Out << ShownFileName(Path) << ":\n";
            // Each section's line is printed as CheckHelpFile reaches it; without --list no
            // callback is set and nothing goes to Out.
            Outline.Section = [&](const SectionOutline& Section) { PrintOutlineLine(Section, Setting.Utf8, Out); };
        }
        std::vector<Finding> Findings = CheckHelpFile(File, Outline);
        // The finding about the file's name goes first, so it is reported before the findings from
        // the file's text.
        if (const auto Name = NameFinding(Path)) Findings.insert(Findings.begin(), *Name);
        return ReportFindings(Path, Findings, {Chosen.Verbose, Chosen.WarningsAreErrors, Setting.Utf8}, Err)
                   ? FileChecked::Clean
                   : FileChecked::Errors;
    } catch (const std::bad_alloc&) {
        // Running out of memory fails this file only; the loop in CheckNamedFiles goes on with the
        // next one.
        TellOutOfMemory(Err, Path);
        return FileChecked::Errors;
    }
}

// The switch in CheckNamedFiles reads Option.Rule through RuleNumber, so an entry added or moved
// here must be added or moved there too.
constexpr OptionRule Rules[] = {
    {.Letter = 'l', .Name = "list"},
    {.Letter = 'v', .Name = "verbose"},
    {.Name = "Werror", .SingleDash = true},
    {.Name = "help", .EndsOptions = true},
    {.Name = "version", .EndsOptions = true},
};
enum RuleNumber : std::size_t { ListRule, VerboseRule, WerrorRule, HelpRule, VersionRule };

// The options, then each file in turn.
int CheckNamedFiles(const std::vector<std::string>& Arguments, const CheckSetting& Setting, std::ostream& Out,
                    std::ostream& Err) {
    const ParsedCommandLine Parsed = ParseCommandLine(Arguments, Rules);
    if (!Parsed.Complaint.empty()) return UsageError(Err, Parsed.Complaint);
    Options Chosen;
    for (const ChosenOption& Option : Parsed.Options) {
        switch (Option.Rule) {
        case ListRule: Chosen.List = true; break;
        case VerboseRule: Chosen.Verbose = true; break;
        case WerrorRule: Chosen.WarningsAreErrors = true; break;
        // The first --help or --version met ends the run at once, even with files named, and
        // options already seen are left unused.
        case HelpRule: Out << Usage; return CheckClean;
        case VersionRule: Out << "hlpcheck (ORVEX) " << Setting.Version << '\n'; return CheckClean;
        }
    }
    Chosen.Files = Parsed.Files;
    if (Chosen.Files.empty()) return UsageError(Err, "no help file named");
    bool Clean = true;
    bool OutputRefused = false;
    // Every file is checked, even after an earlier one failed.
    for (const std::string& Path : Chosen.Files) {
        const FileChecked Checked = CheckFile(Path, Chosen, Setting, Out, Err);
        if (Checked == FileChecked::Errors) Clean = false;
        if (Checked == FileChecked::OutputRefused) OutputRefused = true;
    }
    // Status 4 outranks 1: one file with errors and one refused outline end with 4.
    if (OutputRefused) return CheckOutputFailed;
    return Clean ? CheckClean : CheckFoundErrors;
}

}  // namespace

int RunCheckCommand(const std::vector<std::string>& Arguments, const CheckSetting& Setting, std::ostream& Out,
                    std::ostream& Err) {
    try {
        return CheckNamedFiles(Arguments, Setting, Out, Err);
    } catch (const std::bad_alloc&) {
        // Memory running out outside any single file ends the run with 1, the status for errors.
        Err << "hlpcheck: out of memory\n";
        return CheckFoundErrors;
    }
}

}  // namespace orvex

// hlpexport's command line. The help file is read and checked as hlpcheck does it, and refused
// with hlpcheck's findings when the viewer would stop on it.
#include "export/ExportCommand.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "check/CheckReport.h"
#include "check/HelpFileCheck.h"
#include "check/PrintableText.h"
#include "export/ExportedHelpFile.h"
#include "export/HtmlPage.h"
#include "export/PlainText.h"

namespace orvex {
namespace {

constexpr std::string_view Usage =
    "Usage: hlpexport [OPTION]... FILE\n"
    "Write a help file for the ORVEX viewers as one web page, or as plain text, read by the viewers'\n"
    "own rules. A file the viewers refuse is refused with hlpcheck's findings.\n"
    "\n"
    "  -f, --format=FORMAT  html (the default): one self-contained page with an outline;\n"
    "                       text: UTF-8 text, the parts separated by form feeds\n"
    "  -o, --output=OUT     write to OUT instead of standard output (- is standard output)\n"
    "      --help           print this help and exit\n"
    "      --version        print the version and exit\n"
    "\n"
    "Exit status: 0 written, 1 errors in the file (or it cannot be read, or OUT cannot be\n"
    "written), 2 a usage error.\n";

enum class Format { Html, Text };

struct Options {
    Format Chosen = Format::Html;
    std::string Output = "-";
    std::vector<std::string> Files;
};

int UsageError(std::ostream& Err, const std::string& Complaint) {
    Err << "hlpexport: " << Complaint << "\nTry 'hlpexport --help' for more information.\n";
    return ExportUsageError;
}

std::optional<Format> FormatNamed(std::string_view Name) {
    if (Name == "html") return Format::Html;
    if (Name == "text") return Format::Text;
    return std::nullopt;
}

// The option that takes a value, 'f' for the format or 'o' for the output, or 0 when Argument is
// neither; Value is set when the argument holds it ("--format=html", "-fhtml"), otherwise it is the
// next argument's.
char ValuedOption(const std::string& Argument, std::optional<std::string>& Value) {
    for (const auto& [Long, Short] : {std::pair<std::string_view, std::string_view>{"--format", "-f"},
                                      std::pair<std::string_view, std::string_view>{"--output", "-o"}}) {
        if (Argument == Long || Argument == Short) return Short[1];
        if (Argument.starts_with(std::string(Long) + '=')) Value = Argument.substr(Long.size() + 1);
        else if (Argument.starts_with(Short)) Value = Argument.substr(Short.size());
        if (Value) return Short[1];
    }
    return 0;
}

// Writes the document where OUT says; false, with the reason on Err, when it cannot be written.
bool WriteDocument(const std::string& Document, const std::string& Output, std::ostream& Out, std::ostream& Err) {
    if (Output == "-") {
        Out << Document;
        return true;  // the program's main checks standard output once it is flushed
    }
    std::ofstream File(Output, std::ios::binary | std::ios::trunc);
    if (File) File << Document;
    if (File) File.close();
    if (!File) {
        Err << "hlpexport: " << EscapedName(Output) << ": cannot be written: " << std::generic_category().message(errno) << '\n';
        return false;
    }
    return true;
}

}  // namespace

int RunExportCommand(const std::vector<std::string>& Arguments, const ExportSetting& Setting, std::ostream& Out,
                     std::ostream& Err) {
    Options Chosen;
    bool OptionsEnded = false;
    for (std::size_t At = 0; At < Arguments.size(); ++At) {
        const std::string& Argument = Arguments[At];
        if (OptionsEnded || Argument.size() < 2 || Argument.front() != '-') {
            Chosen.Files.push_back(Argument);
        } else if (Argument == "--") {
            OptionsEnded = true;
        } else if (Argument == "--help") {
            Out << Usage;
            return ExportDone;
        } else if (Argument == "--version") {
            Out << "hlpexport (ORVEX) " << Setting.Version << '\n';
            return ExportDone;
        } else if (std::optional<std::string> Value; const char Option = ValuedOption(Argument, Value)) {
            if (!Value && At + 1 == Arguments.size())
                return UsageError(Err, "option '" + EscapedName(Argument) + "' needs a value");
            if (!Value) Value = Arguments[++At];
            if (Option == 'o') {
                Chosen.Output = *Value;
            } else if (const auto Named = FormatNamed(*Value)) {
                Chosen.Chosen = *Named;
            } else {
                return UsageError(Err, "unknown format '" + EscapedName(*Value) + "': html or text");
            }
        } else {
            return UsageError(Err, "unknown option '" + EscapedName(Argument) + "'");
        }
    }
    if (Chosen.Files.empty()) return UsageError(Err, "no help file named");
    if (Chosen.Files.size() > 1) return UsageError(Err, "one help file at a time");
    const std::string& Path = Chosen.Files.front();
    std::error_code Status;
    if (Chosen.Output != "-" && std::filesystem::equivalent(Chosen.Output, Path, Status))
        return UsageError(Err, "the output '" + EscapedName(Chosen.Output) + "' is the help file itself");

    HelpFileLines File;
    if (!OpenNamedHelpFile(Path, File, Err)) return ExportRefused;
    ExportGathering Gathering;
    const std::vector<Finding> Findings = CheckHelpFile(File, GatherExportedParts(Gathering, Path));
    if (!ReportFindings(Path, Findings, {.Utf8 = Setting.Utf8}, Err)) return ExportRefused;
    const ExportedHelpFile& Contents = Gathering.Contents;
    const std::string Document = Chosen.Chosen == Format::Html ? HtmlPage(Contents) : PlainTextDocument(Contents);
    return WriteDocument(Document, Chosen.Output, Out, Err) ? ExportDone : ExportRefused;
}

}  // namespace orvex

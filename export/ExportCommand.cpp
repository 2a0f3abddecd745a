// hlpexport's command line. The help file is read and checked as hlpcheck does it, and refused
// with hlpcheck's findings when the viewer would stop on it; only then is it read again and
// written out line by line, so that a file of any size is exported in the same small memory.
#include "export/ExportCommand.h"

#include <optional>
#include <span>

#include "check/CheckReport.h"
#include "check/CommandOptions.h"
#include "check/HelpFileCheck.h"
#include "check/HelpFileName.h"
#include "check/PrintableText.h"
#include "export/ExportedHelpFile.h"
#include "export/HtmlPage.h"
#include "export/PlainText.h"
#include "platform/AuthorCommand.h"
#include "platform/BlockOutput.h"
#include "platform/WrittenFiles.h"

namespace orvex {
namespace {

constexpr std::string_view Usage =
    "Usage: hlpexport [OPTION]... FILE\n"
    "Write a help file for the ORVEX viewers as one web page, or as plain text, read by the viewers'\n"
    "own rules. A file the viewers refuse is refused with hlpcheck's findings. FILE - is standard input.\n"
    "\n"
    "  -f, --format=FORMAT  html (the default): one self-contained page with an outline;\n"
    "                       text: UTF-8 text, the parts separated by form feeds\n"
    "  -o, --output=OUT     write to OUT instead of standard output (- is standard output)\n"
    "      --lang=TAG       the language of the page's text, a language tag such as fr or de-CH\n"
    "                       (without it the page claims none)\n"
    "      --help           print this help and exit\n"
    "      --version        print the version and exit\n"
    "\n"
    "Exit status: 0 written, 1 errors in the file (or it cannot be read), 2 a usage error,\n"
    "4 the output cannot be written.\n";

constexpr OptionRule Rules[] = {
    {.Letter = 'f', .Name = "format", .TakesValue = true},
    {.Letter = 'o', .Name = "output", .TakesValue = true},
    {.Name = "lang", .TakesValue = true},
    {.Name = "help", .EndsOptions = true},
    {.Name = "version", .EndsOptions = true},
};
enum RuleNumber : std::size_t { FormatRule, OutputRule, LangRule, HelpRule, VersionRule };

enum class Format { Html, Text };

struct Options {
    Format Chosen = Format::Html;
    std::string Output = "-";
    std::string Language;
};

int UsageError(std::ostream& Err, const std::string& Complaint) {
    Err << "hlpexport: " << Complaint << "\nTry 'hlpexport --help' for more information.\n";
    return ExportUsageError;
}

// One more reading of the file from its start, each part that the pass hands over given to the
// writer in glyphs; false, with the reason on Err, when it cannot be read again.
bool ReadAgain(HelpFileLines& File, const std::string& Path, const PartKeeper& Keeper, std::ostream& Err) {
    if (!RewindHelpFileLines(File)) {
        Err << ShownFileName(Path) << ": error: " << File.Failure << '\n';
        return false;
    }
    for (const Finding& Found : CheckHelpFile(File, Keeper)) {
        // The file changed under the command between its readings.
        if (Found.Level == Severity::Error) {
            Err << ShownFileName(Path) << ": error: changed while it was exported\n";
            return false;
        }
    }
    return true;
}

// The document written to Out in the chosen format.
bool WriteDocument(HelpFileLines& File, const std::string& Path, const Options& Chosen, std::int64_t LastSection,
                   std::ostream& Out, std::ostream& Err) {
    const auto Glyphs = [&File](LinePart Part, std::string_view Line) { return ExportedGlyphs(File, Part, Line); };
    if (Chosen.Chosen == Format::Text) {
        TextWriting Text{.Out = &Out, .LastSection = LastSection};
        const PartKeeper Keeper{
            [&](LinePart Part, std::int64_t Block, std::string_view Line) { TextLine(Text, Part, Block, Glyphs(Part, Line)); },
            [&](const SectionOutline& Section) { EndTextSection(Text, Section.Number); }};
        if (!ReadAgain(File, Path, Keeper, Err)) return false;
        EndText(Text);
        return true;
    }
    PageWriting Page{.Out = &Out, .Name = ExportedName(Path), .Language = Chosen.Language, .LastSection = LastSection};
    // A section's heading in the outline is its first line that is not blank, taken as it goes by
    // (a UTF-8 file's own characters are known only while its line is the one read).
    std::string Heading;
    std::int64_t HeadingBlock = 0;
    const PartKeeper Head{[&](LinePart Part, std::int64_t Block, std::string_view Line) {
                              if (Part != LinePart::SectionText) return PageHeadLine(Page, Part, Glyphs(Part, Line));
                              // Blank as the check's pass counts it: blanks and tabs only.
                              if (Block == HeadingBlock || Line.find_first_not_of(" \t") == std::string_view::npos) return;
                              Heading = WithoutOuterBlanks(Glyphs(Part, Line));
                              HeadingBlock = Block;
                          },
                          [&](const SectionOutline& Section) {
                              PageOutlineEntry(Page, Section.Number, HeadingBlock == Section.Number ? Heading : "");
                          }};
    if (!ReadAgain(File, Path, Head, Err)) return false;
    EndPageHead(Page);
    const PartKeeper Sections{[&](LinePart Part, std::int64_t Block, std::string_view Line) {
                                  if (Part == LinePart::SectionText) PageSectionLine(Page, Block, Glyphs(Part, Line));
                              },
                              [&](const SectionOutline& Section) { EndPageSection(Page, Section.Number); }};
    if (!ReadAgain(File, Path, Sections, Err)) return false;
    EndPage(Page);
    return true;
}

int CannotWrite(std::ostream& Err, const std::string& Output, const std::string& Reason) {
    Err << "hlpexport: " << EscapedName(Output) << ": cannot be written: " << Reason << '\n';
    return ExportOutputFailed;
}

// The document into the file OUT names, never over the help file (standard input too): under a
// new name beside it, renamed into place once complete, so that a failure leaves an old OUT as it was.
int WriteNamedOutput(HelpFileLines& File, const std::string& Path, const Options& Chosen, std::int64_t LastSection,
                     const platform::InputFile& Input, std::ostream& Err) {
    std::string Reason;
    std::optional<platform::WrittenFile> Written =
        platform::OpenWrittenFile(Chosen.Output, platform::WriteMode::Replace, std::span(&Input, 1), Reason);
    if (!Written) return CannotWrite(Err, Chosen.Output, Reason);
    platform::BlockOutput Output(
        [&Written](std::string_view Bytes, std::string& Why) { return platform::WriteAllBytes(*Written, Bytes, Why); });
    std::ostream Out(&Output);
    const bool Read = WriteDocument(File, Path, Chosen, LastSection, Out, Err);
    if (Read && Output.Flush() && platform::FinishWrittenFile(*Written, Reason)) return ExportDone;
    if (Reason.empty()) Reason = Output.Failure();
    platform::AbandonWrittenFile(*Written);
    return Read ? CannotWrite(Err, Chosen.Output, Reason) : ExportRefused;
}

int ExportFile(const std::string& Path, const Options& Chosen, const ExportSetting& Setting, std::ostream& Out,
               std::ostream& Err) {
    HelpFileLines File;
    if (!OpenNamedHelpFile(Path, File, Err)) return ExportRefused;
    // The help file as the system knows it, standard input's own before it is copied.
    const platform::InputFile Input{platform::IdentityOfDescriptor(File.Source.Descriptor).value_or(platform::FileIdentity{}),
                                    Path == "-" ? "standard input, the help file being exported"
                                                : "the help file being exported"};
    if (!MakeHelpFileLinesRewindable(File)) {
        Err << ShownFileName(Path) << ": error: " << File.Failure << '\n';
        return ExportRefused;
    }
    std::int64_t LastSection = 0;
    std::vector<Finding> Findings =
        CheckHelpFile(File, {{}, [&LastSection](const SectionOutline& Section) { LastSection = Section.Number; }});
    if (const auto Name = NameFinding(Path)) Findings.insert(Findings.begin(), *Name);
    if (!ReportFindings(Path, Findings, {.Utf8 = Setting.Utf8}, Err)) return ExportRefused;
    if (Chosen.Output != "-") return WriteNamedOutput(File, Path, Chosen, LastSection, Input, Err);
    // Standard output appended to the help file would be read again by the next reading, without end.
    if (platform::StandardOutputIdentity() == Input.Identity)
        return CannotWrite(Err, "standard output", Input.Called);
    return WriteDocument(File, Path, Chosen, LastSection, Out, Err) ? ExportDone : ExportRefused;
}

}  // namespace

int RunExportCommand(const std::vector<std::string>& Arguments, const ExportSetting& Setting, std::ostream& Out,
                     std::ostream& Err) {
    const ParsedCommandLine Parsed = ParseCommandLine(Arguments, Rules);
    if (!Parsed.Complaint.empty()) return UsageError(Err, Parsed.Complaint);
    Options Chosen;
    for (const ChosenOption& Option : Parsed.Options) {
        switch (Option.Rule) {
        case FormatRule:
            if (Option.Value == "html") Chosen.Chosen = Format::Html;
            else if (Option.Value == "text") Chosen.Chosen = Format::Text;
            else return UsageError(Err, "unknown format '" + EscapedName(Option.Value) + "': html or text");
            break;
        case OutputRule: Chosen.Output = Option.Value; break;
        case LangRule:
            if (!IsLanguageTag(Option.Value))
                return UsageError(Err, "'" + EscapedName(Option.Value) + "' is no language tag (such as en, fr or de-CH)");
            Chosen.Language = Option.Value;
            break;
        case HelpRule: Out << Usage; return ExportDone;
        case VersionRule: Out << "hlpexport (ORVEX) " << Setting.Version << '\n'; return ExportDone;
        }
    }
    if (Parsed.Files.empty()) return UsageError(Err, "no help file named");
    if (Parsed.Files.size() > 1) return UsageError(Err, "one help file at a time");
    return ExportFile(Parsed.Files.front(), Chosen, Setting, Out, Err);
}

}  // namespace orvex

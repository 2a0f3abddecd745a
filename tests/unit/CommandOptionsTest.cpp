// The author's commands' option parser: how each way of writing an option is taken apart, where
// the options end, and the usage error that names the argument at fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/CommandOptions.h"

namespace orvex {
namespace {

// Two flags, two options with a value, one single-dash word and an option that ends the options.
constexpr OptionRule Rules[] = {
    {.Letter = 'l', .Name = "list"},
    {.Letter = 'v', .Name = "verbose"},
    {.Letter = 'f', .Name = "format", .TakesValue = true},
    {.Name = "lang", .TakesValue = true},
    {.Name = "Werror", .SingleDash = true},
    {.Name = "help", .EndsOptions = true},
};

struct ParseCase {
    const char* Name;
    std::vector<std::string> Arguments;
    std::string Taken;  // each option as "RULE=VALUE " in order, then "| " and each file with a blank after it
    std::string Complaint = "";
};

// The parse in the form of Taken.
std::string Summary(const ParsedCommandLine& Parsed) {
    std::string Taken;
    for (const ChosenOption& Option : Parsed.Options) Taken += std::to_string(Option.Rule) + "=" + Option.Value + " ";
    Taken += "|";
    for (const std::string& File : Parsed.Files) Taken += " " + File;
    return Taken;
}

class CommandOptions : public testing::TestWithParam<ParseCase> {};

TEST_P(CommandOptions, AreTakenApart) {
    const ParsedCommandLine Parsed = ParseCommandLine(GetParam().Arguments, Rules);
    EXPECT_EQ(Parsed.Complaint, GetParam().Complaint);
    if (GetParam().Complaint.empty()) {
        EXPECT_EQ(Summary(Parsed), GetParam().Taken);
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, CommandOptions,
    testing::Values(
        ParseCase{"FlagsAndFilesInAnyOrder", {"A.HLP", "-l", "B.HLP", "--verbose"}, "0= 1= | A.HLP B.HLP"},
        ParseCase{"ShortFlagsTogether", {"-lv", "-vl"}, "0= 1= 1= 0= |"},
        // A value: joined to the letter, after "=", or the next argument, even one that begins with "-".
        ParseCase{"ValueJoinedToTheLetter", {"-ftext", "-lfhtml"}, "2=text 0= 2=html |"},
        ParseCase{"ValueAsTheNextArgument", {"-f", "-l", "--lang", "fr", "X"}, "2=-l 3=fr | X"},
        ParseCase{"LongValueAfterEquals", {"--format=text", "--lang=", "--format==x"}, "2=text 3= 2==x |"},
        ParseCase{"LetterThatTakesAValueEndsTheBundle", {"-lf", "text", "A"}, "0= 2=text | A"},
        ParseCase{"SingleDashWord", {"-Werror", "A"}, "4= | A"},
        // "-" is standard input, a file; after "--" everything is a file.
        ParseCase{"DashIsAFile", {"-", "-l"}, "0= | -"},
        ParseCase{"DoubleDashEndsTheOptions", {"-l", "--", "-v", "--help", "--"}, "0= | -v --help --"},
        // An option that ends the options is the last looked at: nothing after it is refused.
        ParseCase{"HelpEndsTheOptions", {"-l", "--help", "--bogus", "-f"}, "0= 5= |"},
        ParseCase{"UnknownLongOption", {"-l", "--lsit", "--help"}, "", "unknown option '--lsit'"},
        ParseCase{"UnknownLongOptionWithValue", {"--colour=red"}, "", "unknown option '--colour'"},
        ParseCase{"UnknownLetterAlone", {"-x"}, "", "unknown option '-x'"},
        ParseCase{"UnknownLetterInABundle", {"-lvx"}, "", "unknown option '-x'"},
        ParseCase{"SingleDashWordIsNoBundle", {"-Werr"}, "", "unknown option '-Werr'"},
        ParseCase{"LongOptionsNeedTwoDashes", {"-list"}, "", "unknown option '-i'"},
        ParseCase{"ControlBytesEscaped", {"--\x1b[2J"}, "", "unknown option '--\\x1B[2J'"},
        ParseCase{"FlagGivenAValue", {"--list=yes"}, "", "option '--list' takes no value"},
        ParseCase{"MissingValueOfALetter", {"A", "-lf"}, "", "option '-f' needs a value"},
        ParseCase{"MissingValueOfALongOption", {"--lang"}, "", "option '--lang' needs a value"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace orvex

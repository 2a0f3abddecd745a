// The usage text and the version line.
#include "shell/UnixOptions.h"

#include <algorithm>

#include "platform/Pc.h"
#include "platform/PrinterSetting.h"

namespace orvex {
namespace {

// Only the bytes 'A' to 'Z' change; every other byte, UTF-8 ones included, is kept as it is.
std::string LowerCase(std::string_view Name) {
    std::string Lower(Name);
    for (char& Byte : Lower)
        if (Byte >= 'A' && Byte <= 'Z') Byte = static_cast<char>(Byte - 'A' + 'a');
    return Lower;
}

// Where printed pages go when ORVEX_PRINTER is not set: the build's own choice.
std::string DefaultPrinter() {
    // A setting that begins with "|" is a command: "|lp" gives "are piped into the command "lp"";
    // any other setting is a file name.
    const std::string Setting = platform::BuiltPrinterSetting();
    if (!Setting.empty() && Setting.front() == '|')
        return "are piped into the command \"" + Setting.substr(1) + "\"";
    return "are appended to " + Setting + " in the current directory";
}

// The first lines differ by build: a dedicated build names its bound file and takes no name, the
// general build takes NAME, DIR/NAME or "?" and names its default file; both then get the same
// key, printer, exit status and manual text.
std::string UsageText(const BuildConfiguration& Configuration, const std::string& Program) {
    std::string Text;
    if (IsDedicated(Configuration)) {
        Text = "Usage: " + Program + " [-h | --help | -V | --version]\n"
               "Shows the help file " + std::string(Configuration.DedicatedFileName) +
               " of the current directory (other arguments are\n"
               "ignored): its menu, then one section or all sections on the screen, a\n"
               "screenful at a time, or on the printer. Any other argument that begins with\n"
               "\"-\" is refused (none is after \"--\").\n";
    } else {
        Text = "Usage: " + Program + " [NAME | DIR/NAME | ?]\n"
               "       " + Program + " -h | --help | -V | --version\n"
               "Shows the help file NAME.HLP (" + std::string(Configuration.DefaultHelpFileName) +
               " without a NAME), looked up by its\n"
               "DOS name, whatever its case, in the current directory or in DIR (\"" + Program + " ?\"\n"
               "shows the usage screen): its menu, then one section or all sections on the\n"
               "screen, a screenful at a time, or on the printer. Any other argument that\n"
               "begins with \"-\" is refused, except after \"--\": \"" + Program + " -- -X\" shows -X.HLP.\n";
    }
    // The manual page is the program's name in lower case, so a program called KOMBIX points to
    // "man kombix".
    return Text +
           "\n"
           "Keys at the menu: a section's number (typed and ended with Enter when the file\n"
           "holds more than nine sections), A all sections, P printer, S screen, Q quit;\n"
           "then Y or N to pause between screens or not. During output P pauses and Q\n"
           "returns to the menu; at [MORE] PgDn, Space, Enter or any key but Q goes on.\n"
           "Keys without a character (arrows, F1 to F12) are refused at the menu.\n"
           "Ctrl-C and Ctrl-\\ end the program, Ctrl-Z suspends it.\n"
           "\n"
           "Printer: printed pages " + DefaultPrinter() + ".\n"
           "ORVEX_PRINTER chooses another device: a file name, a name ending in .pdf\n"
           "(each printer run a PDF of its own: NAME.pdf, NAME-2.pdf, ...), or \"|\" and a\n"
           "command that takes each printer run on its input (ORVEX_PRINTER='|lp').\n"
           "A file or command gets code page 437 bytes with CR LF and form feeds;\n"
           "ORVEX_PRINTER_CHARSET=utf-8 gives UTF-8 instead. Only your own regular file\n"
           "with one name is written; a command must read every byte and exit 0.\n"
           "\n"
           "Exit status: 0 quit or usage, 1 help file missing or malformed, 2 run-time\n"
           "error report, 3 redirected input ended, 4 terminal unusable, 5 unknown\n"
           "option; a signal ends the program by that signal (the shell shows 128 +\n"
           "signal).\n"
           "\n"
           "Manual: man " + LowerCase(Program) + "; for authors of help files: man orvex-hlp, man hlpcheck\n";
}

}  // namespace

UnixOptions ReadUnixOptions(const BuildConfiguration& Configuration, std::string_view Version, int& ArgumentCount,
                            char** Arguments) {
    // Arguments[0], or an empty string when there is none, is passed with the build's own command
    // name as the second argument.
    const std::string Program =
        platform::ProgramName(ArgumentCount > 0 ? Arguments[0] : "",
                              IsDedicated(Configuration) ? Configuration.DedicatedCommand : "ORVEX");
    UnixOptions Options;
    // The scan goes on past a decided option, only to find the first "--" and take it out.
    for (int Index = 1; Index < ArgumentCount; ++Index) {
        const std::string_view Argument = Arguments[Index];
        if (Argument == "--") {
            // Moves the arguments after "--", with the null pointer at Arguments[ArgumentCount],
            // one place down: {"orvex", "--", "-X", null} with a count of 3 becomes {"orvex",
            // "-X", null, null} with a count of 2, so the list still ends with a null pointer.
            std::copy(Arguments + Index + 1, Arguments + ArgumentCount + 1, Arguments + Index);
            --ArgumentCount;
            break;
        }
        // Once an answer or a refusal is set, later arguments decide nothing; an argument shorter
        // than two bytes, or not beginning with "-", is a name and is skipped.
        if (Options.Answer || Options.UnknownOption || Argument.size() < 2 || Argument.front() != '-') continue;
        if (Argument == "--help" || Argument == "-h")
            Options.Answer = UsageText(Configuration, Program);
        else if (Argument == "--version" || Argument == "-V")
            Options.Answer = Program + " (ORVEX) " + std::string(Version) + "\n";
        else
            Options.UnknownOption = std::string(Argument);
    }
    // With neither field set, no option was given and the command line goes on to the viewer.
    return Options;
}

}  // namespace orvex

// The general build's command line.
#include "shell/CommandLine.h"

#include <string>

#include "dialogue/EndScreens.h"
#include "platform/Pc.h"
#include "state/ViewerState.h"
#include "textio/TextOutput.h"

namespace orvex {

std::string SettleHelpFileName(std::string_view CommandTail) {
    if (CommandTail.empty()) {
        WriteText("Default text file (");
        WriteText(State.HelpFileName);
        WriteLine(") in use");
        WriteLine("(Invoke program with \"ORVEX ?\" for other options)");
        return {};
    }
    // The whole line is looked at, also beyond the cut below and before a directory.
    const Text Whole = UpperCase(CommandTail);
    if (MatchPattern("\\?", Whole, 1, CodeLocation::CommandLineQuestionMark) > 0) UsageScreen();
    if (MatchPattern("\\\\", Whole, 1, CodeLocation::CommandLineBackslash) > 0 ||
        MatchPattern("*", Whole, 1, CodeLocation::CommandLineAsterisk) > 0)
        UsageScreen();
    // A "/" names the directory to look in: the part before the last one, as typed (a
    // directory's case matters on this system). The name rules take the part after it.
    std::string_view Typed = CommandTail;
    if (const auto Slash = CommandTail.rfind('/'); Slash != std::string_view::npos) {
        platform::ChooseFileDirectory(Slash == 0 ? CommandTail.substr(0, 1) : CommandTail.substr(0, Slash));
        Typed = CommandTail.substr(Slash + 1);
    }
    Text Name = UpperCase(Typed);
    const int FullStop = MatchPattern(".", Name, 1, CodeLocation::CommandLineFullStop);
    if (FullStop > 0) Name = LeftPart(Name, FullStop - 1, CodeLocation::CommandLineCutAtFullStop);
    const bool HoldsDrive = MatchPattern(":", Name, 1, CodeLocation::CommandLineColon) > 0;
    const std::size_t Longest = HoldsDrive ? 10 : 8;
    const bool CutToLength = Name.size() > Longest;
    Name = LeftPart(Name, static_cast<int>(Longest), CodeLocation::CommandLineCutName);
    State.HelpFileName = Name + ".HLP";

    if (FullStop == 0 && !CutToLength) return {};
    std::string Rule = "\"" + std::string(Typed) + "\" is cut";
    if (FullStop > 0) Rule += " at its first full stop";
    if (FullStop > 0 && CutToLength) Rule += " and";
    if (CutToLength) Rule += " to " + std::to_string(Longest) + " characters" + (HoldsDrive ? " (with its drive)" : "");
    return Rule;
}

}  // namespace orvex

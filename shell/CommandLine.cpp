// The general build's command line.
#include "shell/CommandLine.h"

#include "dialogue/EndScreens.h"
#include "platform/Pc.h"
#include "state/ViewerState.h"
#include "textio/TextOutput.h"

namespace orvex {

void SettleHelpFileName(std::string_view CommandTail) {
    if (CommandTail.empty()) {
        WriteText("Default text file (");
        WriteText(State.HelpFileName);
        WriteLine(") in use");
        WriteLine("(Invoke program with \"ORVEX ?\" for other options)");
        return;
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
    if (const int FullStop = MatchPattern(".", Name, 1, CodeLocation::CommandLineFullStop); FullStop > 0)
        Name = LeftPart(Name, FullStop - 1, CodeLocation::CommandLineCutAtFullStop);
    const bool HoldsDrive = MatchPattern(":", Name, 1, CodeLocation::CommandLineColon) > 0;
    Name = LeftPart(Name, HoldsDrive ? 10 : 8, CodeLocation::CommandLineCutName);
    State.HelpFileName = Name + ".HLP";
}

}  // namespace orvex

// The general build's command line.
#include "shell/CommandLine.h"

#include "shell/EndScreens.h"
#include "shell/ViewerState.h"
#include "textio/TextOutput.h"

namespace orvex {

void SettleHelpFileName(std::string_view CommandTail) {
    Text Name = UpperCase(CommandTail);
    if (Name.empty()) {
        WriteText("Default text file (");
        WriteText(State.HelpFileName);
        WriteLine(") in use");
        WriteLine("(Invoke program with \"ORVEX ?\" for other options)");
        return;
    }
    // The whole line is looked at, also beyond the cut below.
    if (MatchPattern("\\?", Name, 1, CodeLocation::CommandLineQuestionMark) > 0) UsageScreen();
    if (MatchPattern("\\\\", Name, 1, CodeLocation::CommandLineBackslash) > 0 ||
        MatchPattern("*", Name, 1, CodeLocation::CommandLineAsterisk) > 0)
        UsageScreen();
    if (const int FullStop = MatchPattern(".", Name, 1, CodeLocation::CommandLineFullStop); FullStop > 0)
        Name = LeftPart(Name, FullStop - 1, CodeLocation::CommandLineCutAtFullStop);
    const bool HoldsDrive = MatchPattern(":", Name, 1, CodeLocation::CommandLineColon) > 0;
    Name = LeftPart(Name, HoldsDrive ? 10 : 8, CodeLocation::CommandLineCutName);
    State.HelpFileName = Name + ".HLP";
}

}  // namespace orvex

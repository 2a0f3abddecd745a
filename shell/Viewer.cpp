// The start-up sequence: title, help file name, open and header check, file date, menu loop.
#include "shell/Viewer.h"

#include "helpfile/HelpFileReader.h"
#include "menu/MainMenu.h"
#include "output/TitleLines.h"
#include "platform/Pc.h"
#include "shell/CommandLine.h"
#include "shell/ViewerState.h"
#include "textio/Termination.h"
#include "textio/TextOutput.h"

namespace orvex {

void RunViewer(const BuildConfiguration& Configuration) {
    StartServices();
    StartViewerState(Configuration);
    DrawTitleBar();
    // Set before the open, so a missing file gets the same screen as a malformed one.
    SetEndOfFileAction(EndOfFileAction::FatalFileError);
    if (IsDedicated(Configuration)) {
        WriteText("Dedicated Version for File: ");
        WriteLine(State.HelpFileName);
    } else {
        SettleHelpFileName(platform::Machine.CommandTail);
    }
    Open(CodeLocation::StartupOpen);
    ReadHeader();
    WriteText("Text file date: ");
    WriteLine(State.FileDateLine);
    MainMenuLoop();
}

}  // namespace orvex

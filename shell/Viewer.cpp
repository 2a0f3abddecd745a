// The start-up sequence: title, help file name, open and header check, file date, menu loop;
// and the fatal file error wherever the help file ends where its format wants more.
#include "shell/Viewer.h"

#include <string>

#include "dialogue/EndScreens.h"
#include "dialogue/TitleLines.h"
#include "helpfile/HelpFileFormat.h"
#include "helpfile/HelpFileReader.h"
#include "menu/MainMenu.h"
#include "platform/Pc.h"
#include "shell/CommandLine.h"
#include "state/ViewerState.h"
#include "textio/TextOutput.h"

namespace orvex {

namespace {

// A help file not found under a name cut from what the user typed: the fault says how it was cut.
void TellNameCut(const std::string& NameCut) {
    auto& Fault = platform::Machine.Fault;
    if (NameCut.empty() || !Fault || !Fault->Reason.starts_with("not found")) return;
    Fault->Reason += ": " + NameCut;
}

}  // namespace

void RunViewer(const BuildConfiguration& Configuration) {
    StartRun(Configuration);
    DrawTitleBar();
    // Set before the open, so a missing file gets the same screen as a malformed one.
    SetEndOfFileAction(EndOfFileAction::FatalFileError);
    std::string NameCut;
    if (IsDedicated(Configuration)) {
        WriteText("Dedicated Version for File: ");
        WriteLine(State.HelpFileName);
    } else {
        NameCut = SettleHelpFileName(platform::Machine.CommandTail);
    }
    try {
        OpenHelpFile(CodeLocation::StartupOpen);
        if (!ReadHeader()) FatalFileError();
        WriteText(FileDateLabel);
        WriteLine(State.FileDateLine);
        MainMenuLoop();
    } catch (const EndOfFileReached& End) {
        // Raised while the header, the preamble, the menu block, the way to a chosen section or
        // the cover page was read (or by an open that failed): the menu loop took the others.
        if (ActionOf(End) != EndOfFileAction::FatalFileError) throw;
        NoteEarlyEnd();
        TellNameCut(NameCut);
        FatalFileError();
    }
}

}  // namespace orvex

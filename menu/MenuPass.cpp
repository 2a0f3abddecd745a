// The menu pass.
#include "menu/MenuPass.h"

#include "dialogue/TitleLines.h"
#include "dialogue/KeyboardAnswers.h"
#include "helpfile/HelpFileFormat.h"
#include "helpfile/HelpFileReader.h"
#include "state/ViewerState.h"
#include "textio/Keyboard.h"
#include "textio/TextOutput.h"

namespace orvex {

void MenuPass(MenuEntry Entry) {
    if (Entry == MenuEntry::EndOfOutput) {
        SelectDevice(Device::Console);
        if (State.OutputDevice == OutputChoice::Screen && State.AllSections) {
            WriteText(AnyKeyPrompt);
            ReadKey();
        }
    }
    State.LinesPerPage = Build().ScreenLinesPerPage;
    State.PageNumber = 1;
    if (State.AllSections) State.PauseAnswer = PauseChoice::NotAsked;
    if (State.OutputDevice == OutputChoice::Printer) {
        // A printer choice lasts for one output request.
        State.PauseAnswer = PauseChoice::NotAsked;
        State.OutputDevice = OutputChoice::Screen;
        EndPrinterRun();
    }
    EndLine();
    if (State.MenuPassDone) {
        State.AllSections = false;
        ReopenHelpFile();
        DrawTitleBar();
    }
    State.MenuPassDone = true;
    SetEndOfFileAction(EndOfFileAction::FatalFileError);

    // Up to the first line of section 1, as the walk from the file's start places each line: a
    // print permission line of the preamble allows printing (after the first pass the header's
    // lines are preamble lines here too), the menu block's text lines are shown.
    const HelpFileWalk& Walk = ReadingWalk();
    while (Walk.Block < FirstSectionBlock) {
        const Text Line = ReadHelpFileLine();
        if (Walk.Block == PreambleBlock && IsPrintPermission(Line)) State.PrintAllowed = true;
        if (Walk.Part == LinePart::MenuText) WriteLine(Line);
    }
    EndLine();
}

}  // namespace orvex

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

    // The preamble (after the first pass, the header lines too) up to the first delimiter.
    for (Text Line = ReadHelpFileLine(); !IsDelimiter(Line); Line = ReadHelpFileLine())
        if (IsPrintPermission(Line)) State.PrintAllowed = true;

    // The menu block up to the second delimiter.
    for (Text Line = ReadHelpFileLine(); !IsDelimiter(Line); Line = ReadHelpFileLine())
        if (!IsComment(Line)) WriteLine(Line);
    EndLine();
}

}  // namespace orvex

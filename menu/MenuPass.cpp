// The menu pass.
#include "menu/MenuPass.h"

#include "dialogue/TitleLines.h"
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
            WriteText("[ANY KEY]");
            ReadKey();
        }
    }
    State.LinesPerPage = Build().ScreenLinesPerPage;
    State.PageNumber = 1;
    if (State.AllSections) State.PauseAnswer.clear();
    if (State.OutputDevice == OutputChoice::Printer) {
        // A printer choice lasts for one output request.
        State.PauseAnswer.clear();
        State.OutputDevice = OutputChoice::Screen;
        EndPrinterRun();
    }
    EndLine();
    if (State.MenuPassDone) {
        State.AllSections = false;
        Reopen();
        DrawTitleBar();
    }
    State.MenuPassDone = true;
    SetEndOfFileAction(EndOfFileAction::FatalFileError);

    // The preamble (after the first pass, the header lines too) up to the first delimiter.
    for (Text Line = ReadLine(); !IsDelimiter(Line); Line = ReadLine())
        if (IsPrintPermission(Line)) State.PrintAllowed = true;

    // The menu block up to the second delimiter.
    for (Text Line = ReadLine(); !IsDelimiter(Line); Line = ReadLine())
        if (!IsComment(Line)) WriteLine(Line);
    EndLine();
}

}  // namespace orvex

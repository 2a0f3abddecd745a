// The title bar and the output legend.
#include "dialogue/TitleLines.h"

#include <string>

#include "screen/ScreenControl.h"
#include "state/ViewerState.h"
#include "textio/TextOutput.h"

namespace orvex {

void DrawTitleBar() {
    ClearScreen();
    const BuildConfiguration& Running = Build();
    std::string Title{Running.ProgramTitleName};
    Title.append(Running.EditionText).append(Running.VersionText).append(Running.NoticeText);
    WriteReverse(Title);
    EndLine();
    // The two line ends leave text starting at FirstTextRow.
    EndLine();
}

void DrawOutputLegend() {
    ClearScreen();
    WriteReverse(std::string{Build().ProgramTitleName} + "Output of " + State.HelpFileName + "  ");
    // Fifteen blanks separate the file name from the key legend on the top row.
    WriteText(std::string(15, ' '));
    WriteReverse(" P ");
    WriteText(" pauses output    ");
    WriteReverse(" Q ");
    WriteLine(" quits");
    // The cursor is put at FirstTextRow, column 0, whatever length the legend line had.
    Locate(FirstTextRow, 0);
}

void ClearTextRows() {
    // Starting one row above FirstTextRow, the blank row under the legend is cleared too, and the
    // cursor stays at its start.
    Locate(FirstTextRow - 1, 0);
    ClearBelow();
}

void WritePlainLegend() {
    EndLine();
    EndLine();
    WriteLine("                <<Press P to Pause Output, Q to Quit>>");
    EndLine();
}

}  // namespace orvex

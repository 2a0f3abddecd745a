// The printer page layout: cover page, page breaks, page headers, status lines, ready prompt.
#include "output/PrinterPages.h"

#include "dialogue/KeyboardAnswers.h"
#include "dialogue/TitleLines.h"
#include "helpfile/HelpFileFormat.h"
#include "helpfile/HelpFileReader.h"
#include "screen/ScreenControl.h"
#include "state/ViewerState.h"
#include "textio/Keyboard.h"
#include "textio/TextOutput.h"

namespace orvex {
namespace {

void EndLines(int Count) {
    for (int Each = 0; Each < Count; ++Each) EndLine();
}

// Reads up to the next delimiter line and prints every line that is not a comment, indented.
void PrintBlock(std::string_view Indent) {
    for (Text Line = ReadHelpFileLine(); !IsDelimiter(Line); Line = ReadHelpFileLine()) {
        if (IsComment(Line)) continue;
        WriteText(Indent);
        WriteLine(Line);
    }
}

// Reads the preamble up to its title line. A file without one (printing allowed all the same)
// has an empty title; the reader then stands inside the menu block.
bool FindTitleLine() {
    for (Text Line = ReadHelpFileLine(); !IsDelimiter(Line); Line = ReadHelpFileLine()) {
        if (IsTitleLine(Line)) {
            State.HelpFileTitle = TitleOf(Line);
            return true;
        }
    }
    State.HelpFileTitle.clear();
    return false;
}

// Blanks the console below the legend and starts a status line on row 2.
void StartStatusLine() {
    SelectDevice(Device::Console);
    ClearTextRows();
    Locate(FirstTextRow, 0);
}

}  // namespace

CoverPageResult PrintCoverPage() {
    ReopenHelpFile();
    SetEndOfFileAction(EndOfFileAction::FatalFileError);
    SkipHeader();
    const bool TitleFound = FindTitleLine();
    if (!State.AllSections) {
        PrintPageHeader();
        return {PrintProgress::Going, static_cast<std::int16_t>(TitleFound ? -1 : 0)};
    }

    SelectDevice(Device::Printer);
    EndLines(14);
    if (TitleFound) PrintBlock("   ");  // the cover text, up to the menu block
    EndLines(4);
    WriteText("   Revision Date: ");
    WriteLine(State.FileDateLine);
    EndLines(4);
    PrintBlock("  ");  // the menu block; the reader then stands at section 1

    if (!FlushPrinter()) {  // the failure was told; the run ends with it
        SelectDevice(Device::Console);
        return {PrintProgress::Finished, 1};
    }
    StartStatusLine();
    WriteText("Cover page printed...  ");
    if (State.PauseAnswer != PauseChoice::No) PrinterReadyPrompt();
    State.CurrentSection = 1;
    const PrintProgress Progress = PageBreak();
    SelectDevice(Device::Console);
    return {Progress, 1};
}

PrintProgress PageBreak() {
    ++State.PageNumber;
    SelectDevice(Device::Printer);
    WriteLine("\f");
    // Every section printed, or the device failed: the run ends.
    if (State.CurrentSection > SectionsOf(State.SectionCount) || PrinterFailed()) {
        SelectDevice(Device::Console);
        return PrintProgress::Finished;
    }
    PrintPageHeader();
    return PrintProgress::Going;
}

void PrintPageHeader() {
    SelectDevice(Device::Printer);
    EndLines(3);
    WriteText(State.HelpFileTitle);
    WriteText(" (");
    WriteText(State.FileDateLine);
    WriteText(") -- Page");
    WriteNumber(State.PageNumber);
    WriteText("-- Section:");
    WriteNumberLine(State.CurrentSection);
    EndLines(3);
    SelectDevice(Device::Console);
}

void ShowSectionStatus() {
    StartStatusLine();
    WriteText("Section");
    WriteNumber(State.CurrentSection);
    WriteText("of");
    WriteNumber(static_cast<std::int16_t>(SectionsOf(State.SectionCount)));
    WriteText("printed...  ");
    SelectDevice(Device::Printer);
}

void PrinterReadyPrompt() {
    SelectDevice(Device::Console);
    WriteText(PrinterReadyText);
    ReadKey();
    ErasePrompt(PrinterReadyText);
}

}  // namespace orvex

// The section output engine: positioning, the line loop with its keyboard poll, full pages
// and section ends.
#include "output/SectionOutput.h"

#include "dialogue/KeyboardAnswers.h"
#include "dialogue/TitleLines.h"
#include "helpfile/HelpFileFormat.h"
#include "helpfile/HelpFileReader.h"
#include "output/PrinterPages.h"
#include "screen/ScreenControl.h"
#include "state/ViewerState.h"
#include "textio/Keyboard.h"
#include "textio/TextOutput.h"

namespace orvex {
namespace {

bool Printing() { return State.OutputDevice == OutputChoice::Printer; }

enum class PollResult { GoOn, Quit };

// One waiting key between two lines: Q abandons, P pauses until any key, others (keys without a
// character too) are dropped.
PollResult PollKeyboard() {
    const Text Key = GetAnswerKey();
    if (Key == "Q") {
        SelectDevice(Device::Console);
        return PollResult::Quit;
    }
    if (Key == "P") {
        SelectDevice(Device::Console);
        WriteText(PausePrompt);
        ReadKey();
        ErasePrompt(PausePrompt);
    }
    return PollResult::GoOn;
}

void WriteSectionLine(const Text& Line) {
    if (Printing()) SelectDevice(Device::Printer);
    WriteLine(Line);
    SelectDevice(Device::Console);
}

// Positions the reader at the selected section, or at section 1 for all sections, and prepares
// the printer. Returns false when the printer run is finished already.
bool Position() {
    State.CurrentSection = 1;
    if (!State.AllSections) SkipToSection(State.CurrentSection, State.SelectedSection);
    if (!Printing()) return true;
    const CoverPageResult Cover = PrintCoverPage();
    if (Cover.Progress == PrintProgress::Finished) return false;
    State.CurrentSection = Cover.ReaderBlock;
    if (!State.AllSections) SkipToSection(State.CurrentSection, State.SelectedSection);
    return true;
}

}  // namespace

MenuEntry OutputSections() {
    if (Build().ScreenControlEnabled)
        DrawOutputLegend();
    else
        WritePlainLegend();
    if (!Position()) return MenuEntry::Direct;

    State.LineCount = 0;
    SetEndOfFileAction(EndOfFileAction::BackToMenu);
    for (;;) {
        const Text Line = ReadHelpFileLine();
        if (KeyWaiting() && PollKeyboard() == PollResult::Quit) return MenuEntry::Direct;
        if (IsComment(Line)) continue;

        if (IsDelimiter(Line)) {
            // The section ends: a blank line on the console, counted.
            EndLine();
            ++State.LineCount;
            if (Printing() && State.AllSections) {
                ShowSectionStatus();
                State.LineCount = 0;
            }
            ++State.CurrentSection;
            if (Printing() && State.AllSections) {
                if (State.PauseAnswer == PauseChoice::Yes) PrinterReadyPrompt();
                const PrintProgress Progress = PageBreak();
                if (Progress == PrintProgress::Finished) return MenuEntry::Direct;
                continue;
            }
            if (State.AllSections) continue;
            if (Printing()) WriteSectionLine("\f");
            FlushTypeAhead();
            WriteText(AnyKeyPrompt);
            ReadKey();
            if (!Build().ScreenControlEnabled) {
                ErasePrompt(AnyKeyPrompt);
                return MenuEntry::EndOfOutput;
            }
            ClearScreen();
            return MenuEntry::Direct;
        }

        WriteSectionLine(Line);
        if (++State.LineCount < State.LinesPerPage) continue;

        // A full screenful or page: without pauses the page is ejected and the text runs on;
        // with them "[MORE]" waits for a key, and the page is ejected after it.
        const bool Pauses = State.PauseAnswer != PauseChoice::No;
        if (!Pauses && Printing()) {
            const PrintProgress Progress = PageBreak();
            if (Progress == PrintProgress::Finished) return MenuEntry::Direct;
        }
        State.LineCount = 0;
        if (!Pauses) continue;
        SelectDevice(Device::Console);
        WriteText(MorePrompt);
        if (GetAnswerKey() == "Q") {
            EndLine();
            return MenuEntry::Direct;
        }
        if (Build().ScreenControlEnabled) {
            ClearTextRows();
            EndLine();
        } else {
            ErasePrompt(MorePrompt);
        }
        if (Printing()) {
            const PrintProgress Progress = PageBreak();
            if (Progress == PrintProgress::Finished) return MenuEntry::Direct;
        }
    }
}

}  // namespace orvex

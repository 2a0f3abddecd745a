// The section output engine: positioning, the line loop with its keyboard poll, full pages
// and section ends.
#include "output/SectionOutput.h"

#include <optional>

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

// The printer run has failed: its message was shown, and the run ends with it; no prompt, pause
// or status line follows for a device that is gone. Now: the bytes held go out first, so that a
// failure is told before the prompt that would follow.
bool PrinterGone() { return Printing() && PrinterFailed(); }
bool PrinterGoneNow() { return Printing() && !FlushPrinter(); }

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
        if (PrinterGoneNow()) return PollResult::Quit;
        WriteText(PausePrompt);
        ReadKey();
        ErasePrompt(PausePrompt);
    }
    return PollResult::GoOn;
}

// False once the printer run has failed.
bool WriteSectionLine(const Text& Line) {
    if (Printing()) SelectDevice(Device::Printer);
    WriteLine(Line);
    SelectDevice(Device::Console);
    return !PrinterGone();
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

// What comes after a section end or a page end: the output goes on, or it ends with the menu
// pass entry given.
using Next = std::optional<MenuEntry>;
constexpr Next GoOn = std::nullopt;

// The section ends: a blank line on the console, counted. All sections go on (on the printer
// after the status line, the ready prompt and the page break); one section ends at "[ANY KEY]".
Next EndSection() {
    EndLine();
    ++State.LineCount;
    if (Printing() && State.AllSections) {
        if (PrinterGoneNow()) return MenuEntry::Direct;
        ShowSectionStatus();
        State.LineCount = 0;
    }
    ++State.CurrentSection;
    if (Printing() && State.AllSections) {
        if (State.PauseAnswer == PauseChoice::Yes) PrinterReadyPrompt();
        return PageBreak() == PrintProgress::Finished ? Next(MenuEntry::Direct) : GoOn;
    }
    if (State.AllSections) return GoOn;
    if (Printing() && (!WriteSectionLine("\f") || PrinterGoneNow())) return MenuEntry::Direct;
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

// A full screenful or page: without pauses the page is ejected and the text runs on; with them
// "[MORE]" waits for a key, and the page is ejected after it.
Next EndPage() {
    const bool Pauses = State.PauseAnswer != PauseChoice::No;
    if (!Pauses && Printing() && PageBreak() == PrintProgress::Finished) return MenuEntry::Direct;
    State.LineCount = 0;
    if (!Pauses) return GoOn;
    SelectDevice(Device::Console);
    if (PrinterGoneNow()) return MenuEntry::Direct;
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
    if (Printing() && PageBreak() == PrintProgress::Finished) return MenuEntry::Direct;
    return GoOn;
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
            if (const Next After = EndSection()) return *After;
            continue;
        }
        if (!WriteSectionLine(Line)) return MenuEntry::Direct;
        if (++State.LineCount < State.LinesPerPage) continue;
        if (const Next After = EndPage()) return *After;
    }
}

}  // namespace orvex

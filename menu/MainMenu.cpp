// The main menu loop and the dispatch of the menu answer.
#include "menu/MainMenu.h"

#include "dialogue/EndScreens.h"
#include "dialogue/KeyboardAnswers.h"
#include "helpfile/HelpFileFormat.h"
#include "helpfile/HelpFileReader.h"
#include "menu/MenuPass.h"
#include "output/SectionOutput.h"
#include "state/ViewerState.h"
#include "textio/Keyboard.h"
#include "textio/TextOutput.h"

namespace orvex {
namespace {

bool Holds(std::string_view Character, CodeLocation Location) {
    return MatchPattern(Character, State.MenuAnswer, 1, Location) > 0;
}

void ShowPrompt() {
    WriteText("ENTER A MENU OPTION");
    if (State.PrintAllowed)
        WriteText(State.OutputDevice == OutputChoice::Printer ? " (or S for SCREEN)" : " (or P for PRINTER)");
    WriteText(": ");
}

// Up to nine sections take one key; more take a typed line. A key without a character is the
// empty answer: nothing is echoed behind the prompt, and it is refused.
void ReadMenuAnswer() {
    if (SectionsOf(State.SectionCount) <= OneKeySections) {
        State.MenuAnswer = GetAnswerKey();
        WriteLine(State.MenuAnswer);
    } else {
        State.MenuAnswer = UpperCase(InputLine(":"));
    }
}

void Refuse() {
    ShowMessage(std::string(Build().BellText) + "Enter Valid Choice (\"Q\" to quit)");
}

// The section number of the answer's first run of digits, or 0 when it names no section.
std::int16_t ChosenSection() {
    const Text Digits = ExtractDigitGroups(State.MenuAnswer, 1).front();
    const auto Significant = Digits.find_first_not_of('0');
    if (Significant == Text::npos || Digits.size() - Significant > 5) return 0;
    const int Number = std::stoi(Digits.substr(Significant));
    return Number <= SectionsOf(State.SectionCount) ? static_cast<std::int16_t>(Number) : 0;
}

// True once a selection is accepted.
bool Dispatch() {
    if (Holds("Q", CodeLocation::MenuQuit)) QuitProgram();
    if (!IsDedicated(Build()) && Holds("\\?", CodeLocation::MenuUsage)) UsageScreen();
    if (State.PrintAllowed && Holds("P", CodeLocation::MenuPrinter)) {
        State.OutputDevice = OutputChoice::Printer;
        ShowMessage("(Output now directed to PRINTER)");
        return false;
    }
    if (State.PrintAllowed && Holds("S", CodeLocation::MenuScreen)) {
        State.OutputDevice = OutputChoice::Screen;
        ShowMessage("(Output now directed to SCREEN)");
        return false;
    }
    if (Holds("A", CodeLocation::MenuAllSections)) {
        State.SelectedSection = State.SectionCount;  // past the last section: all of them
        State.AllSections = true;
        return true;
    }
    if (const std::int16_t Section = ChosenSection(); Section > 0) {
        State.SelectedSection = Section;
        return true;
    }
    Refuse();
    return false;
}

}  // namespace

void ChooseOutput() {
    if (State.PrintAllowed)
        WriteLine(State.OutputDevice == OutputChoice::Printer ? "(Output directed to PRINTER)"
                                                              : "(Output directed to SCREEN)");
    do {
        ShowPrompt();
        FlushTypeAhead();
        ReadMenuAnswer();
    } while (!Dispatch());

    if (State.PrintAllowed && State.OutputDevice == OutputChoice::Printer) {
        State.PauseAnswer = PauseChoice::NotAsked;
        State.LinesPerPage = Build().PrinterLinesPerPage;
        ConfirmPrinterReady();
    }
    // Single sections on the screen keep the answer; every other output asks again.
    if (State.PauseAnswer == PauseChoice::NotAsked || State.AllSections)
        State.PauseAnswer = AskPause(State.OutputDevice == OutputChoice::Printer ? "pages" : "screens");
}

void MainMenuLoop() {
    MenuEntry Entry = MenuEntry::EndOfOutput;
    for (;;) {
        try {
            MenuPass(Entry);
            ChooseOutput();
            Entry = OutputSections();
        } catch (const EndOfFileReached& End) {
            // The end of the help file inside the section text abandons the output.
            if (ActionOf(End) != EndOfFileAction::BackToMenu) throw;
            Entry = MenuEntry::EndOfOutput;
        }
    }
}

}  // namespace orvex

// The keyboard dialogues shared by the menu and the section output.
#include "dialogue/KeyboardAnswers.h"

#include <string>

#include "screen/ScreenControl.h"
#include "state/ViewerState.h"
#include "textio/Keyboard.h"
#include "textio/TextOutput.h"

namespace orvex {

Text GetAnswerKey() {
    const std::uint8_t Key = ReadKey();
    // A key without a character gives the empty text, so it never equals any answer letter.
    return Key == NoCharacter ? Text{} : UpperCase(CharText(Key));
}

// Reads and drops keys for as long as any are waiting, so a key typed during output cannot answer
// the next prompt.
void FlushTypeAhead() {
    while (KeyWaiting()) ReadKey();
}

void ShowMessage(std::string_view Message) {
    if (Build().ScreenControlEnabled) {
        // From the start of the row below the prompt: up to the row above the prompt, blank
        // everything below it, and write the message there.
        CursorUp();
        CursorUp();
        CursorUp();
        ClearBelow();
        EndLine();
    }
    WriteLine(Message);
}

// Each group skips non-digits, then takes one run of digits; for example, "12-3" with Count 3
// gives "12", "3" and "". The loop stops once the answer is used up, so the later groups stay
// empty.
std::vector<Text> ExtractDigitGroups(std::string_view Answer, int Count) {
    std::vector<Text> Groups(static_cast<std::size_t>(Count));
    const auto IsDigit = [](char Character) { return Character >= '0' && Character <= '9'; };
    std::size_t Position = 0;
    for (auto& Group : Groups) {
        while (Position < Answer.size() && !IsDigit(Answer[Position])) ++Position;
        while (Position < Answer.size() && IsDigit(Answer[Position])) Group += Answer[Position++];
        if (Position >= Answer.size()) break;
    }
    return Groups;
}

void ConfirmPrinterReady() {
    ShowMessage("Ensure printer is ready,");
    WriteText("then press any key...");
    ReadKey();
    EndLine();
}

PauseChoice AskPause(std::string_view Word) {
    ShowMessage("");
    WriteText("Pause between ");
    WriteText(Word);
    WriteText(" (Y/N)? ");
    // Any other key, including one without a character, rings the bell and the question waits
    // again.
    for (;;) {
        const Text Key = GetAnswerKey();
        if (Key == "Y") {
            WriteLine("YES");
            return PauseChoice::Yes;
        }
        if (Key == "N") {
            WriteLine("NO");
            return PauseChoice::No;
        }
        WriteText(Build().BellText);
    }
}

void ErasePrompt(std::string_view Prompt) {
    std::string Erase;
    // Three bytes for each character, sent in one write; for example, [MORE] (6 characters)
    // becomes 18 bytes.
    for (std::size_t Each = 0; Each < Prompt.size(); ++Each) Erase += "\b \b";
    WriteText(Erase);
}

}  // namespace orvex

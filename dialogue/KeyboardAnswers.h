// The small keyboard dialogues of the menu and the section output: one-key answers, discarding
// keys typed ahead, the message line above the prompt, the printer-ready wait, the pause
// question and erasing a prompt.
#pragma once

#include <string_view>
#include <vector>

#include "state/ViewerState.h"
#include "textio/Text.h"

namespace orvex {

// One key, upper-cased (a-z only), as a one-character text; nothing is echoed. A key without a
// character gives the empty text, which names no answer anywhere.
Text GetAnswerKey();
void FlushTypeAhead();
// With screen control, the message replaces everything from the row above the prompt down and
// the cursor goes to the start of the prompt row; without it, the message is a new line.
void ShowMessage(std::string_view Message);
// The first Count runs of digits in the text, in order; runs not found stay empty.
std::vector<Text> ExtractDigitGroups(std::string_view Answer, int Count);
// "Ensure printer is ready," above "then press any key...", then any key.
void ConfirmPrinterReady();
// "Pause between WORD (Y/N)? " until Y or N.
PauseChoice AskPause(std::string_view Word);

// The prompts that wait for any key between output lines, and erase themselves after it.
constexpr std::string_view MorePrompt = "[MORE]";
constexpr std::string_view PausePrompt = "[PAUSE]";
constexpr std::string_view AnyKeyPrompt = "[ANY KEY]";
constexpr std::string_view PrinterReadyText = "[Press Any Key When Printer Ready]";

// Backspace, blank, backspace once for each character of the prompt: removes the prompt just
// written at the end of the console line, and leaves the cursor where it began.
void ErasePrompt(std::string_view Prompt);

}  // namespace orvex

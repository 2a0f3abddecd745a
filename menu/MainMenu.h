// The main menu loop: menu pass, device line, prompt and answer, then the section output, until
// the user quits.
#pragma once

namespace orvex {

// Runs until the program ends; starts with the menu pass's end-of-output entry.
[[noreturn]] void MainMenuLoop();

// The device line, the prompt and the dispatch of the answer, again and again until a section
// or all sections are chosen; then the printer-ready wait and the pause question when due.
void ChooseOutput();

}  // namespace orvex

// Drawing the PC screen model on the output terminal with its terminfo sequences: each cell as
// its glyph in normal or reverse video, the cursor at the model's cursor, 24 of the 25 rows on a
// terminal of 24 rows (the least needed one gives way), a notice when the terminal is smaller
// than 80 x 24, and the last screen left visible when the terminal is given back.
#pragma once

#include <string_view>

#include "platform/terminal/TerminalType.h"

namespace orvex::platform {

// Takes over the output terminal, of a type that can place the cursor; false when it is no
// terminal. KeysAreOurs: the keys typed at it are the program's input (otherwise they are dropped
// when it is given back). Program names the program in the notice of a terminal too small.
// Nothing is written before the first frame.
bool OpenDisplay(int OutputDescriptor, const TerminalType& Type, bool Utf8, bool KeysAreOurs, std::string_view Program);
// Gives the terminal back (modes as found, cursor visible, normal video) with the last screen
// above the shell prompt, and its bell rung if it has one still to ring.
void CloseDisplay();
// Gives the terminal back while the program is stopped, and takes it up again after, the whole
// screen drawn anew.
void PauseDisplay();
void ResumeDisplay();

// While output runs: a frame when one is due (or at once after a resize).
void ShowScreenIfDue();
// When the program waits: the terminal shows the model's state when this returns.
void ShowScreen();

// The bell rings with the next frame, once however many bell bytes came since the last.
void RingTerminalBell();

}  // namespace orvex::platform

// The keyboard of the terminal host: key bytes read from standard input in blocks and decoded
// into PC key codes when it is a terminal, one key per input byte when it is redirected.
#pragma once

namespace orvex::platform {

// Input from a terminal is decoded (UTF-8 characters when Utf8); SetRawMode puts that terminal
// into raw mode here, for when no drawing library does it.
void OpenKeyboard(bool InputIsTerminal, bool SetRawMode, bool Utf8);
// Gives the terminal back its modes as found.
void CloseKeyboard();

// Moves keys that have arrived into the type-ahead queue, looking at the terminal at most about
// once a millisecond; redirected input is never typed ahead.
void PollKeyboard();
// Blocks until the type-ahead queue holds a key; ShowScreen (when given) brings the terminal up
// to date before every block. The end of the input ends the program with ExitInputEnded.
void WaitForKeyboard(void (*ShowScreen)());

}  // namespace orvex::platform

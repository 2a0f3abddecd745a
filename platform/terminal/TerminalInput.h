// The keyboard of the terminal host: key bytes read from standard input in blocks and decoded
// into PC key codes when it is a terminal, one key per input byte when it is redirected.
#pragma once

#include "platform/KeySequences.h"

namespace orvex::platform {

struct TerminalHostState;

// Input from a terminal is decoded (UTF-8 characters when Utf8) with the terminal's key table;
// SetModes puts that terminal into the program's key modes here, for when the display does not.
void OpenKeyboard(TerminalHostState& Host, bool InputIsTerminal, bool SetModes, bool Utf8, KeyTable Keys);
// Gives the terminal back its modes as found.
void CloseKeyboard(TerminalHostState& Host);
// While the program is stopped the terminal has its modes as found; after, the program's again.
void PauseKeyboard(TerminalHostState& Host);
void ResumeKeyboard(TerminalHostState& Host);

// Moves keys that have arrived into the type-ahead queue, looking at the terminal at most about
// once a millisecond; redirected input is never typed ahead.
void PollKeyboard(TerminalHostState& Host);
// Blocks until the type-ahead queue holds a key; BeforeBlock acts on the signals that came and
// brings the terminal up to date before every block. The end of the input ends the program with
// ExitInputEnded.
void WaitForKeyboard(TerminalHostState& Host, void (*BeforeBlock)());

}  // namespace orvex::platform

// The modes the program puts a terminal in, and every terminal it took given back: in the normal
// flow (at the end, and while the program is stopped), or from a signal handler when the program
// cannot reach its normal end in time.
#pragma once

#include <termios.h>

#include <array>
#include <string_view>

namespace orvex::platform {

struct TakenTerminal;
// The terminal drawn on and the terminal typed at (TerminalHostState.h).
using TakenTerminals = std::array<TakenTerminal, 2>;

// Keys one at a time and unechoed, Enter as CR and Ctrl-J as LF, no flow control and no
// literal-next or discard key; the interrupt, quit and suspend characters keep raising their
// signals. Every other mode stays as given.
termios KeyModes(termios Modes);

// Notes the terminal's modes as found, before anything changes them. KeysAreOurs: the keys typed
// at it are the program's input; when they are not, whatever was typed at it is dropped when it
// is given back, so that the shell never runs it. False when it is no terminal.
bool TakeTerminal(TakenTerminals& Taken, int Descriptor, bool KeysAreOurs);
// The terminal's present modes with KeyModes applied; they are the ones ReapplyProgramModes sets.
void SetProgramModes(TakenTerminals& Taken, int Descriptor);
// After the program was stopped and continued: the program's modes again.
void ReapplyProgramModes(TakenTerminals& Taken, int Descriptor);
// The modes as found (and typed keys that are not the program's dropped); the terminal stays
// taken, for ReapplyProgramModes.
void GiveBackModes(TakenTerminals& Taken, int Descriptor);
// GiveBackModes, and the terminal is no longer the program's.
void ReleaseTerminal(TakenTerminals& Taken, int Descriptor);

// Bytes that undo what drawing set (colours, cursor, the alternate screen), for the give-back
// from a signal handler; the normal flow leaves the drawing library to send its own.
void SetGiveBackBytes(TakenTerminals& Taken, int Descriptor, std::string_view Bytes);

// Every taken terminal given back at once, safe in a signal handler: the modes as found without
// waiting for output to drain, typed keys that are not the program's dropped, and the give-back
// bytes as far as the terminal takes them without blocking.
void GiveBackTerminalsNow(const TakenTerminals& Taken);

}  // namespace orvex::platform

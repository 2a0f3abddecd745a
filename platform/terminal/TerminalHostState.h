// The terminal host's state: one record per run, made fresh when the run starts and handed to the
// procedures that work on it, so nothing of one run reaches the next. Only the signal flags that
// the handlers set stay outside it (TerminalSignals.cpp lists them).
#pragma once

#include <signal.h>
#include <termios.h>
#include <time.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Capabilities.h"
#include "platform/GlyphTable.h"
#include "platform/KeyDecoder.h"
#include "platform/PcScreen.h"
#include "platform/PrinterDevice.h"
#include "platform/terminal/FramePacing.h"
#include "platform/terminal/PipedKeys.h"
#include "platform/terminal/TerminalModes.h"
#include "platform/terminal/TerminalType.h"

namespace orvex::platform {

// A terminal row as last drawn: each cell's four bytes as one word, compared as memory.
using ShownRow = std::array<std::uint32_t, ScreenColumns>;

// The output terminal as the display draws on it.
struct DisplayState {
    bool Open = false;       // the terminal is taken for drawing
    int Descriptor = -1;     // the output terminal
    TerminalType Type;       // its sequences
    std::string Notice;      // the size notice, naming the program that runs
    int Lines = 24;          // the terminal's rows, as it last told them
    int Columns = 80;        // the terminal's columns, as it last told them
    bool Paused = false;     // given back while the program is stopped
    bool TakeUpDue = true;   // the next frame takes the terminal up (its own screen, the cursor)
    bool ClearDue = true;    // the next frame clears the terminal and draws every row
    bool BellDue = false;    // a bell byte came since the last frame
    bool Reversed = false;   // the terminal writes in reverse video now
    bool WriteCut = false;   // a write was interrupted part way: a sequence may be open
    GlyphTable Glyphs{};     // each byte's character on this terminal, one column wide
    std::string Frame;       // the frame being built, kept for its capacity
    FramePacer Pacer;        // when the last frame was drawn, and of which model
    // Each terminal row as last drawn. Left unset in a fresh record, so that making one costs
    // nothing for them: the first frame clears the terminal and sets them all before any is read.
    std::array<ShownRow, ScreenRows> Shown;
};

// Standard input as the keyboard reads it.
struct KeyboardState {
    bool Terminal = false;         // standard input is a terminal
    bool ModesChanged = false;     // we put it into the key modes and owe it its modes as found
    KeyDecoder Decoder;            // a terminal's bytes to keys, with what is pending of a sequence
    PipedKeys Piped;               // redirected bytes read and not yet given as keys
    std::int64_t LastPollMs = -1;  // coarse time of the last look at the terminal
};

// A terminal the program took: plain data, so that a signal handler can give it back with nothing
// but system calls.
struct TakenTerminal {
    volatile sig_atomic_t InUse = 0;   // set last when taken, cleared first when released
    int Descriptor = -1;               // where it was taken
    bool KeysAreOurs = true;           // the keys typed at it are the program's input
    termios Found{};                   // its modes as found
    termios Program{};                 // the program's modes on it
    bool ProgramSet = false;           // Program holds modes the program set
    std::array<char, 256> GiveBack{};  // bytes that undo the drawing, for the signal handler's give-back
    std::size_t GiveBackLength = 0;    // how many of them there are
};

// A signal's action as the program found it.
struct FoundAction {
    int Signal = 0;               // 0: the entry is unused
    struct sigaction Action {};   // the action as found
    bool Replaced = false;        // our handler or SIG_IGN was put in its place
};

// The signal handling set up for a run.
struct SignalSetting {
    // Every signal the host touches with its action as found: the nine ending ones, SIGPIPE,
    // SIGTSTP, SIGCONT, SIGWINCH and the deadline timer's.
    std::array<FoundAction, 14> Found{};
    bool WatchingResize = false;  // the screen is drawn, so a resize asks for a redraw
    sigset_t WatchedSet{};        // blocked while the flags are looked at
#if ORVEX_HAVE_TIMER_CREATE
    timer_t Deadline{};           // the POSIX timer of the end deadline
    bool DeadlineMade = false;    // Deadline exists and is to be deleted at the end
#endif
};

// Everything the terminal host keeps during one run.
struct TerminalHostState {
    bool OutputIsTerminal = false;  // drawn with its terminfo sequences; otherwise console bytes go out raw
    TerminalType Type;              // of the terminal drawn on
    // Redirected console bytes go out in blocks: all are held until the help file is open and
    // known not to be standard output itself (the start-up writes only a few lines before that),
    // then until a block is full; never past a key wait or the end.
    bool HoldingOutput = false;     // still before the help file is known not to be standard output
    std::string Held;               // the console bytes held
    PrinterDevice Printer;          // the printer device of the run
    DisplayState Display;           // the output terminal drawn on
    KeyboardState Keyboard;         // standard input
    TakenTerminals Taken;           // the terminals whose modes the run changed
    SignalSetting Signals;          // the handlers put in place and what they replaced
};

// The record of the run under way, for the two paths that cannot be handed it: the host's hooks,
// which the machine calls without a parameter, and the signal handlers (the deadline gives the
// terminals back from there). Null between runs; an atomic, so a handler reads it whole.
extern std::atomic<TerminalHostState*> HostInUse;

// Makes a record the one in use for its own lifetime, and the one before it after.
struct HostStateInUse {
    explicit HostStateInUse(TerminalHostState& Host) : Before(HostInUse.exchange(&Host)) {}
    ~HostStateInUse() { HostInUse.store(Before); }
    HostStateInUse(const HostStateInUse&) = delete;
    HostStateInUse& operator=(const HostStateInUse&) = delete;

private:
    TerminalHostState* Before;
};

}  // namespace orvex::platform

// The output terminal's type: the sequences its terminfo description gives for drawing the
// screen, or built-in ANSI ones where TERM names no description, and whether a screen can be
// drawn on it at all.
#pragma once

#include <string>
#include <string_view>

namespace orvex::platform {

enum class TypeFound {
    Described,          // TERM names a description that can place the cursor
    Unset,              // TERM unset or empty: the built-in ANSI sequences
    Unknown,            // no description of that name: the built-in ANSI sequences
    CannotPlaceCursor,  // dumb, a hard-copy terminal: no screen can be drawn on it
};

struct TerminalType {
    TypeFound Found = TypeFound::Unset;
    std::string Name;                 // TERM as found
    std::string CursorAddress;        // cup, with row and column as parameters
    std::string Clear;                // the whole screen blank, the cursor home
    std::string ClearToLineEnd;       // el; empty where the terminal has none
    std::string Reverse;              // rev, else smso; empty where neither is
    std::string Normal;               // sgr0, else rmso: every attribute off
    std::string EnterScreen;          // smcup: a screen of the program's own; empty where none
    std::string LeaveScreen;          // rmcup: the screen as it was before
    std::string CursorShown;          // cnorm
    std::string Bell;                 // bel
    bool BottomRightScrolls = false;  // automatic margins that wrap at once (am without xenl)
    int Lines = 24;                   // the description's size, for a terminal that tells none
    int Columns = 80;
};

// The type TERM names, its description loaded for every later terminfo lookup (the keys'). The
// descriptor is the terminal drawn on.
TerminalType LoadTerminalType(int Descriptor);

// The sequences of the built-in ANSI terminal (cursor placed by CSI row;column H, SGR 7 and 0,
// erase to the line end, no screen of its own), named Name and found as Found.
TerminalType AnsiTerminalType(TypeFound Found, std::string_view Name);

// The sequence that places the cursor at the row and column (from 0).
std::string CursorTo(const TerminalType& Type, int Row, int Column);

// What the end says on standard error about the type: why the built-in sequences were used, or
// why no screen can be drawn; empty for a described type.
std::string TerminalTypeReason(const TerminalType& Type);

}  // namespace orvex::platform

// Reading the terminal's terminfo description with the terminfo library alone: only the few
// string capabilities the drawing uses, each kept as a string, so no curses screen is made.
#include "platform/terminal/TerminalType.h"

#include <term.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orvex::platform {
namespace {

// The string capability of the loaded description; empty where it has none. Delays for the
// terminals of slow lines ("$<5>") are dropped: a terminal of today needs none, and they are no
// bytes to send.
std::string Capability(const char* Name) {
    const char* Value = tigetstr(Name);
    if (Value == nullptr || Value == reinterpret_cast<char*>(-1)) return "";
    std::string Sequence;
    for (const char* Each = Value; *Each != '\0'; ++Each) {
        if (Each[0] == '$' && Each[1] == '<') {
            const char* End = std::strchr(Each, '>');
            if (End != nullptr) {
                Each = End;
                continue;
            }
        }
        Sequence += *Each;
    }
    return Sequence;
}

// term.h names its boolean capabilities as macros; the flags are asked for by their short names.
bool Flag(const char* Name) { return tigetflag(Name) > 0; }

int Number(const char* Name, int Otherwise) {
    const int Value = tigetnum(Name);
    return Value > 0 ? Value : Otherwise;
}

}  // namespace

TerminalType AnsiTerminalType(TypeFound Found, std::string_view Name) {
    TerminalType Type;
    Type.Found = Found;
    Type.Name = std::string(Name);
    Type.Clear = "\x1b[H\x1b[2J";
    Type.ClearToLineEnd = "\x1b[K";
    Type.Reverse = "\x1b[7m";
    Type.Normal = "\x1b[m";
    Type.Bell = "\a";
    return Type;
}

TerminalType LoadTerminalType(int Descriptor) {
    const char* Name = std::getenv("TERM");
    if (Name == nullptr || *Name == '\0') return AnsiTerminalType(TypeFound::Unset, "");
    int Error = 0;
    // setupterm gives 0 (curses' OK, a name term.h alone does not define) for a description found.
    if (setupterm(Name, Descriptor, &Error) != 0) return AnsiTerminalType(TypeFound::Unknown, Name);
    TerminalType Type;
    Type.Name = Name;
    Type.CursorAddress = Capability("cup");
    Type.Found = Type.CursorAddress.empty() || Flag("hc") ? TypeFound::CannotPlaceCursor : TypeFound::Described;
    Type.Clear = Capability("clear");
    Type.ClearToLineEnd = Capability("el");
    Type.Reverse = Capability("rev");
    if (Type.Reverse.empty()) Type.Reverse = Capability("smso");
    Type.Normal = Capability("sgr0");
    if (Type.Normal.empty()) Type.Normal = Capability("rmso");
    Type.EnterScreen = Capability("smcup");
    Type.LeaveScreen = Capability("rmcup");
    Type.CursorShown = Capability("cnorm");
    Type.Bell = Capability("bel");
    if (Type.Bell.empty()) Type.Bell = "\a";
    Type.BottomRightScrolls = Flag("am") && !Flag("xenl");
    Type.Lines = Number("lines", Type.Lines);
    Type.Columns = Number("cols", Type.Columns);
    return Type;
}

std::string CursorTo(const TerminalType& Type, int Row, int Column) {
    if (!Type.CursorAddress.empty()) {
        const char* Sequence = tiparm(Type.CursorAddress.c_str(), Row, Column);
        return Sequence != nullptr ? Sequence : "";
    }
    char Sequence[32];
    const int Length = std::snprintf(Sequence, sizeof Sequence, "\x1b[%d;%dH", Row + 1, Column + 1);
    return std::string(Sequence, static_cast<std::size_t>(Length));
}

std::string TerminalTypeReason(const TerminalType& Type) {
    switch (Type.Found) {
    case TypeFound::Described: return "";
    case TypeFound::Unset: return "TERM is not set: the screen was drawn with built-in ANSI sequences";
    case TypeFound::Unknown:
        return "the terminal type '" + Type.Name + "' is unknown: the screen was drawn with built-in ANSI sequences";
    case TypeFound::CannotPlaceCursor:
        return "the terminal type '" + Type.Name + "' cannot place the cursor: the screen cannot be drawn on it";
    }
    return "";
}

}  // namespace orvex::platform

// Reading the terminal's terminfo description with the terminfo library alone: only the few
// string capabilities the drawing uses, each kept as a string, so no curses screen is made.
#include "platform/terminal/TerminalType.h"

#include <term.h>

#include <cstdlib>
#include <cstring>

namespace orvex::platform {
namespace {

// A string capability of the loaded description; empty where it has none. Delays for the
// terminals of slow lines ("$<5>") are dropped: a terminal of today needs none, and they are no
// bytes to send. The capabilities are read by term.h's names, which index the description
// directly; looking them up by their short names would search the table for each.
std::string Capability(const char* Value) {
    if (Value == nullptr || Value == reinterpret_cast<const char*>(-1)) return "";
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

// The ANSI form of cup: CSI row;column H, counted from 1.
constexpr std::string_view AnsiCursorAddress = "\x1b[%i%p1%d;%p2%dH";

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
    TERMINAL* const Before = cur_term;
    // setupterm gives 0 (curses' OK, a name term.h alone does not define) for a description found.
    if (setupterm(Name, Descriptor, &Error) != 0) return AnsiTerminalType(TypeFound::Unknown, Name);
    // A description loaded before (by an earlier run in this process) is not needed any more.
    if (Before != nullptr && Before != cur_term) del_curterm(Before);
    TerminalType Type;
    Type.Name = Name;
    Type.CursorAddress = Capability(cursor_address);
    Type.Found = Type.CursorAddress.empty() || hard_copy ? TypeFound::CannotPlaceCursor : TypeFound::Described;
    Type.Clear = Capability(clear_screen);
    Type.ClearToLineEnd = Capability(clr_eol);
    Type.Reverse = Capability(enter_reverse_mode);
    if (Type.Reverse.empty()) Type.Reverse = Capability(enter_standout_mode);
    Type.Normal = Capability(exit_attribute_mode);
    if (Type.Normal.empty()) Type.Normal = Capability(exit_standout_mode);
    Type.EnterScreen = Capability(enter_ca_mode);
    Type.LeaveScreen = Capability(exit_ca_mode);
    Type.CursorShown = Capability(cursor_normal);
    Type.Bell = Capability(bell);
    if (Type.Bell.empty()) Type.Bell = "\a";
    Type.BottomRightScrolls = auto_right_margin && !eat_newline_glitch;
    if (lines > 0) Type.Lines = lines;
    if (columns > 0) Type.Columns = columns;
    return Type;
}

std::string CursorTo(const TerminalType& Type, int Row, int Column) {
    // Nearly every terminal of today places the cursor as ANSI does: that form is written here
    // rather than worked out by the terminfo library's interpreter for every span of a frame.
    if (!Type.CursorAddress.empty() && Type.CursorAddress != AnsiCursorAddress) {
        const char* Sequence = tiparm(Type.CursorAddress.c_str(), Row, Column);
        return Sequence != nullptr ? Sequence : "";
    }
    return "\x1b[" + std::to_string(Row + 1) + ';' + std::to_string(Column + 1) + 'H';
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

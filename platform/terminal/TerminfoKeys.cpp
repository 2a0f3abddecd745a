// Reading the keys of a terminfo entry: each key capability's string, as tigetstr gives it.
#include "platform/terminal/TerminfoKeys.h"

#include <term.h>
#include <unistd.h>

#include <vector>

namespace orvex::platform {

KeyTable LoadedTerminalKeyTable() {
    std::vector<KeySequence> Sequences;
    for (const KeyCapability& Capability : KeyCapabilities) {
        // tigetstr takes a non-const name in older curses headers.
        const char* Value = tigetstr(const_cast<char*>(Capability.Name));
        if (Value != nullptr && Value != reinterpret_cast<char*>(-1)) Sequences.push_back({Value, Capability.Key});
    }
    return TerminalKeyTable(Sequences);
}

KeyTable TerminalTypeKeyTable(const char* Type) {
    TERMINAL* const Before = cur_term;
    int Error = 0;
    // Standard output is only asked for the size, which the keys do not need; nothing is written.
    if (setupterm(const_cast<char*>(Type), STDOUT_FILENO, &Error) != 0) {  // 0: found (curses' OK)
        set_curterm(Before);
        return BuiltInKeyTable();
    }
    KeyTable Table = LoadedTerminalKeyTable();
    del_curterm(cur_term);
    set_curterm(Before);
    return Table;
}

}  // namespace orvex::platform

// The key decoder's table for the terminal the keys come from: the sequences its terminfo entry
// names for the keys, ahead of the built-in ones.
#pragma once

#include "platform/KeySequences.h"

namespace orvex::platform {

// Of the terminal description loaded last (the screen's, once its type is loaded).
KeyTable LoadedTerminalKeyTable();

// Of the terminal type given (nullptr: TERM), read for this call only; the built-in table alone
// when the type has no entry in the terminfo database.
KeyTable TerminalTypeKeyTable(const char* Type);

}  // namespace orvex::platform

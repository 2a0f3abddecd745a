// Terminal key bytes to PC key codes, as a pure function of the bytes and the time they came.
//
// Printable ASCII is itself; Enter 13, Ctrl-J 10, Backspace (127 or 8) 8, Tab 9, Esc 27,
// Ctrl-A..Ctrl-Z 1..26; a 0 byte (Ctrl-Space) is dropped. A non-ASCII character of a UTF-8
// terminal becomes its code page 437 byte where one exists and is not a control code (typed
// text never passes for Enter, Esc or Ctrl-C), and is dropped otherwise; so is every invalid
// UTF-8 byte, and every byte of 128 and above when the terminal does not send UTF-8. Keys
// without a character give 0 and then the PC scan code:
// Up 72, Down 80, Left 75, Right 77, Home 71, End 79, PgUp 73, PgDn 81, Ins 82, Del 83,
// F1-F10 59-68, F11 133, F12 134.
//
// Escape sequences are looked up in the decoder's table (platform/KeySequences.h): a sequence of
// the table is its key (the longest that matches; the first listed among equal ones). A complete control sequence
// ("[" or "O", parameters, a final byte) that is not in the table is its key with the modifier
// dropped (Ctrl+Up is Up): xterm's "[1;5A", "[5;2~" and "O5P", rxvt's "[5^", "[5$", "[5@" and
// its "[a" and "Oa" for the arrows. Other sequences are dropped whole; Esc before a character
// that starts no sequence is Alt with that key (27, then the character).
//
// Pending bytes that nothing follows within EscapeTimeoutMs are taken as they stand: a lone Esc
// is 27, Esc with '[' or 'O' is 27 and that character (Alt+[, Alt+O), a longer unfinished
// sequence or an unfinished UTF-8 character is dropped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/KeySequences.h"

namespace orvex::platform {

constexpr std::int64_t EscapeTimeoutMs = 50;

struct KeyDecoder {
    std::string Pending;              // bytes of an unfinished sequence or character
    std::int64_t PendingSinceMs = 0;  // when the latest of them came; the timeout runs from it
    bool Utf8 = true;                 // the terminal sends UTF-8 (else bytes 128-255 are dropped)
    KeyTable Table = BuiltInKeyTable();  // the terminal's key sequences
};

// Takes bytes read at NowMs; appends complete keys, as PC codes, to Keys.
void DecodeKeyBytes(KeyDecoder& Decoder, std::string_view Bytes, std::int64_t NowMs, std::string& Keys);
// Called when no byte came: pending bytes older than the timeout become keys (a lone Esc is 27).
void DecodeKeyTimeout(KeyDecoder& Decoder, std::int64_t NowMs, std::string& Keys);
// When DecodeKeyTimeout should next be called, or -1 when nothing is pending.
std::int64_t KeyDecoderDeadline(const KeyDecoder& Decoder);

}  // namespace orvex::platform

// How a byte of the PC's character set shows as a character outside the PC: one table of 256
// characters for the screen's cells, the checker's and the fault line's text, made once for the
// character set the output takes, that never holds a control character; and the UTF-8 encoder.
#pragma once

#include <array>
#include <string>

#include "platform/Cp437.h"  // AppendUtf8, the encoder

namespace orvex::platform {

using GlyphTable = std::array<char32_t, 256>;

// The code page 437 glyphs for UTF-8 output, else the nearest plain ASCII characters. Whatever
// the tables of Cp437 give, a control character (C0, DEL or C1) is replaced, so no byte can
// ever drive a terminal; 0 shows as a blank.
GlyphTable MakeGlyphTable(bool Utf8);

// The table for each kind of output, made once.
const GlyphTable& GlyphsFor(bool Utf8);

// Whether the characters of the locale now set for LC_CTYPE are UTF-8: the output then takes the
// code page 437 glyphs. The caller sets the locale (setlocale) first.
bool LocaleTakesUtf8();

// True for a code point that a terminal may take as a control (C0, DEL, C1) or that is no
// character at all (a surrogate or beyond U+10FFFF).
bool IsControlOrInvalid(char32_t CodePoint);

}  // namespace orvex::platform

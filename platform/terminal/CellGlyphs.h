// How a screen cell shows on the host terminal: its byte through a table of 256 characters,
// made once for the terminal's character set, that never holds a control character, and its
// attribute as normal or reverse video.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Cp437.h"

namespace orvex::platform {

using GlyphTable = std::array<char32_t, 256>;

// The code page 437 glyphs for a UTF-8 terminal, else the nearest plain ASCII characters.
// Whatever the tables below give, a control character (C0, DEL or C1) is replaced, so no cell
// can ever drive the terminal.
GlyphTable MakeGlyphTable(bool Utf8);

// A lit background (0x70 and the like) shows as reverse video; everything else as the
// terminal's normal colours.
constexpr bool ShowsReversed(std::uint8_t Attribute) { return (Attribute & 0x70) != 0; }

// True for a code point that a terminal may take as a control (C0, DEL, C1) or that is no
// character at all (a surrogate or beyond U+10FFFF).
bool IsControlOrInvalid(char32_t CodePoint);

}  // namespace orvex::platform

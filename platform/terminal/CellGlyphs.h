// How a screen cell shows on the host terminal: its byte through the glyph table made for the
// terminal's character set, which never holds a control character, and its attribute as normal
// or reverse video.
#pragma once

#include <cstdint>

#include "platform/GlyphTable.h"
#include "platform/PcScreen.h"

namespace orvex::platform {

// A lit background (0x70 and the like) shows as reverse video; everything else as the
// terminal's normal colours.
constexpr bool ShowsReversed(std::uint8_t Attribute) { return (Attribute & 0x70) != 0; }

// The character a cell shows as: every cell drawn or printed as text goes through here.
inline char32_t CellGlyph(const GlyphTable& Glyphs, const Cell& Each) { return Glyphs[Each.Byte]; }

}  // namespace orvex::platform

// How a screen cell shows on the host terminal: its byte through the glyph table made for the
// terminal's character set, which never holds a control character, or the character the cell
// keeps where that table speaks Unicode; and its attribute as normal or reverse video.
#pragma once

#include <cstdint>
#include <string>

#include "platform/GlyphTable.h"
#include "platform/PcScreen.h"

namespace orvex::platform {

// A lit background (0x70 and the like) shows as reverse video; everything else as the
// terminal's normal colours.
constexpr bool ShowsReversed(std::uint8_t Attribute) { return (Attribute & 0x70) != 0; }

// The character a cell shows: the one it keeps (a UTF-8 help file's character without a code
// page 437 byte, always one column wide) where the table shows its byte beyond ASCII, so a
// terminal that takes Unicode; else its byte's glyph, the stand-in's for such a character. Every
// cell drawn or printed as text goes through here.
constexpr char32_t CellGlyph(const GlyphTable& Glyphs, const Cell& Shown) {
    const char32_t Glyph = Glyphs[Shown.Byte];
    return Shown.Character != 0 && Glyph >= 0x80 ? char32_t{Shown.Character} : Glyph;
}

// The cell's character appended in UTF-8; an ASCII one (most cells) as its byte at once.
inline void AppendCellGlyph(std::string& Out, const GlyphTable& Glyphs, const Cell& Shown) {
    const char32_t Glyph = CellGlyph(Glyphs, Shown);
    if (Glyph < 0x80)
        Out += static_cast<char>(Glyph);
    else
        AppendUtf8(Out, Glyph);
}

}  // namespace orvex::platform

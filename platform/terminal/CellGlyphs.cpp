// The per-byte glyph table of the terminal host and the UTF-8 encoding of its characters.
#include "platform/terminal/CellGlyphs.h"

#include "platform/Cp437.h"

namespace orvex::platform {

// Control characters (C0, DEL and C1), UTF-16 surrogates and values beyond U+10FFFF count as unfit
// to show; the PDF writer and the glyph table test against it.
bool IsControlOrInvalid(char32_t CodePoint) {
    return CodePoint < 0x20 || (CodePoint >= 0x7F && CodePoint <= 0x9F) ||
           (CodePoint >= 0xD800 && CodePoint <= 0xDFFF) || CodePoint > 0x10FFFF;
}

namespace {

// The ASCII stand-in, held to the printable range whatever the table says.
char32_t SafeAscii(std::uint8_t Byte) {
    // The cast keeps the range test on values 0 to 255, whatever the signedness of what Cp437Ascii
    // returns.
    const auto Character = static_cast<unsigned char>(Cp437Ascii(Byte));
    return Character >= 0x20 && Character < 0x7F ? Character : U'?';
}

}  // namespace

GlyphTable MakeGlyphTable(bool Utf8) {
    GlyphTable Table{};
    for (int Byte = 0; Byte < 256; ++Byte) {
        const auto Each = static_cast<std::uint8_t>(Byte);
        char32_t Glyph = Utf8 ? Cp437Glyph(Each) : SafeAscii(Each);
        if (Byte == 0 || IsControlOrInvalid(Glyph)) Glyph = Byte == 0 ? U' ' : SafeAscii(Each);
        Table[static_cast<std::size_t>(Byte)] = Glyph;
    }
    return Table;
}

void AppendUtf8(std::string& Text, char32_t CodePoint) {
    const auto Put = [&Text](std::uint32_t Value) { Text += static_cast<char>(Value); };
    const auto Value = static_cast<std::uint32_t>(CodePoint);
    // The value picks 1 to 4 bytes: U+2500 is below 0x10000, so it takes three, E2 94 80.
    if (Value < 0x80) {
        Put(Value);
    } else if (Value < 0x800) {
        Put(0xC0 | (Value >> 6));
        Put(0x80 | (Value & 0x3F));
    } else if (Value < 0x10000) {
        Put(0xE0 | (Value >> 12));
        Put(0x80 | ((Value >> 6) & 0x3F));
        Put(0x80 | (Value & 0x3F));
    } else {
        Put(0xF0 | (Value >> 18));
        Put(0x80 | ((Value >> 12) & 0x3F));
        Put(0x80 | ((Value >> 6) & 0x3F));
        Put(0x80 | (Value & 0x3F));
    }
}

}  // namespace orvex::platform

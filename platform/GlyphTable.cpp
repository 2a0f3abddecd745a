// The per-byte glyph table and the UTF-8 encoding of its characters.
#include "platform/GlyphTable.h"

#include <langinfo.h>

#include <cstring>

#include "platform/Cp437.h"

namespace orvex::platform {

bool IsControlOrInvalid(char32_t CodePoint) {
    return CodePoint < 0x20 || (CodePoint >= 0x7F && CodePoint <= 0x9F) ||
           (CodePoint >= 0xD800 && CodePoint <= 0xDFFF) || CodePoint > 0x10FFFF;
}

namespace {

// The ASCII stand-in, held to the printable range whatever the table says.
char32_t SafeAscii(std::uint8_t Byte) {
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

const GlyphTable& GlyphsFor(bool Utf8) {
    static const GlyphTable Tables[2] = {MakeGlyphTable(false), MakeGlyphTable(true)};
    return Tables[Utf8 ? 1 : 0];
}

bool LocaleTakesUtf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

}  // namespace orvex::platform

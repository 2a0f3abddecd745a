// Glyphs and escapes for the checker's output.
#include "check/PrintableText.h"

#include <cstdint>

#include "platform/Cp437.h"

namespace orvex {

using platform::AppendUtf8;

std::string ShownText(std::string_view Bytes, bool Utf8) {
    std::string Out;
    for (const char Character : Bytes) {
        const auto Byte = static_cast<std::uint8_t>(Character);
        if (Byte == '\t' || (Byte >= 0x20 && Byte < 0x7F))
            Out += Byte == '\t' ? ' ' : Character;
        else if (Utf8)
            AppendUtf8(Out, platform::Cp437Glyph(Byte));  // code page 437 has no glyph beyond U+FFFF
        else
            Out += platform::Cp437Ascii(Byte);
    }
    return Out;
}

std::string GlyphLine(std::string_view Bytes) {
    std::string Out;
    Out.reserve(Bytes.size());
    std::size_t Column = 0;
    for (const char Character : Bytes) {
        if (Character == '\t') {
            Out.append(8 - Column % 8, ' ');
            Column += 8 - Column % 8;
        } else {
            AppendUtf8(Out, platform::Cp437Glyph(static_cast<std::uint8_t>(Character)));
            ++Column;
        }
    }
    return Out;
}

std::string EscapedName(std::string_view Name) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string Out;
    for (const char Character : Name) {
        const auto Byte = static_cast<std::uint8_t>(Character);
        if (Byte >= 0x20 && Byte < 0x7F) {
            Out += Character;
        } else {
            Out += "\\x";
            Out += Digits[Byte >> 4];
            Out += Digits[Byte & 0x0F];
        }
    }
    return Out;
}

}  // namespace orvex

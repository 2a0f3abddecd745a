// Glyphs and escapes for the checker's output.
#include "check/PrintableText.h"

#include <cstdint>

#include "platform/GlyphTable.h"
#include "platform/PcScreen.h"

namespace orvex {

std::string ShownText(std::string_view Bytes, bool Utf8) {
    const platform::GlyphTable& Glyphs = platform::GlyphsFor(Utf8);
    std::string Out;
    Out.reserve(Bytes.size());
    for (const char Character : Bytes) {
        // Unlike GlyphLine, a tab here is a single blank, with no tab stops.
        if (Character == '\t')
            Out += ' ';
        else
            platform::AppendUtf8(Out, Glyphs[static_cast<std::uint8_t>(Character)]);
    }
    return Out;
}

std::string GlyphLine(std::string_view Bytes) { return GlyphLine(Bytes, {}); }

std::string GlyphLine(std::string_view Bytes, std::u32string_view Characters) {
    const platform::GlyphTable& Glyphs = platform::GlyphsFor(true);
    std::string Out;
    Out.reserve(Bytes.size());
    int Column = 0;
    for (std::size_t At = 0; At < Bytes.size(); ++At) {
        // Printable ASCII is its own glyph: a run of it goes in at once.
        std::size_t Plain = At;
        while (Plain < Bytes.size() && Bytes[Plain] >= 0x20 && Bytes[Plain] < 0x7F) ++Plain;
        if (Plain > At) {
            Out.append(Bytes, At, Plain - At);
            Column += static_cast<int>(Plain - At);
            // At = Plain - 1 makes the loop's ++At land on the first byte after the run.
            At = Plain - 1;
            continue;
        }
        const auto Byte = static_cast<std::uint8_t>(Bytes[At]);
        if (Byte == '\t') {
            // A tab becomes blanks up to its stop; for example, at column 3 a stop at 8 appends 5
            // blanks.
            const int Stop = platform::TeletypeColumn(Column, Byte);
            Out.append(static_cast<std::size_t>(Stop - Column), ' ');
            Column = Stop;
            continue;
        }
        // Characters is indexed by byte position; a 0 or a position past its end falls back to the
        // code page glyph.
        const char32_t Own = At < Characters.size() ? Characters[At] : 0;
        platform::AppendUtf8(Out, Own != 0 ? Own : Glyphs[Byte]);
        ++Column;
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
            // The high nibble comes first, then the low one, so byte 0x1B is written as \x1B.
            Out += Digits[Byte >> 4];
            Out += Digits[Byte & 0x0F];
        }
    }
    return Out;
}

}  // namespace orvex

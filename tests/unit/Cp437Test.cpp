// Code page 437: glyphs, ASCII stand-ins and the reverse look-up for typed characters.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string_view>

#include "platform/Cp437.h"

namespace orvex::platform {
namespace {

TEST(Cp437, GlyphsAndStandInsAcrossTheTable) {
    const struct {
        int Byte;
        char32_t Glyph;
        char Ascii;
    } Cases[] = {
        {0x00, U' ', ' '},      {0x01, U'\u263A', 'o'}, {0x07, U'\u2022', '*'}, {0x10, U'\u25BA', '>'},
        {0x14, U'\u00B6', 'P'}, {0x1B, U'\u2190', '<'}, {0x1F, U'\u25BC', 'v'}, {0x20, U' ', ' '},
        {0x41, U'A', 'A'},      {0x7E, U'~', '~'},      {0x7F, U'\u2302', '^'}, {0x80, U'\u00C7', 'C'},
        {0x82, U'\u00E9', 'e'}, {0x8F, U'\u00C5', 'A'}, {0x9A, U'\u00DC', 'U'}, {0x9E, U'\u20A7', 'P'},
        {0xA4, U'\u00F1', 'n'}, {0xA8, U'\u00BF', '?'}, {0xB0, U'\u2591', '#'}, {0xB3, U'\u2502', '|'},
        {0xBA, U'\u2551', '|'}, {0xBF, U'\u2510', '+'}, {0xC4, U'\u2500', '-'}, {0xC5, U'\u253C', '+'},
        {0xC9, U'\u2554', '+'}, {0xCD, U'\u2550', '-'}, {0xDB, U'\u2588', '#'}, {0xDF, U'\u2580', '#'},
        {0xE0, U'\u03B1', 'a'}, {0xE1, U'\u00DF', 'B'}, {0xE3, U'\u03C0', 'p'}, {0xEC, U'\u221E', '8'},
        {0xF1, U'\u00B1', '+'}, {0xF8, U'\u00B0', 'o'}, {0xFD, U'\u00B2', '2'}, {0xFE, U'\u25A0', '#'},
        {0xFF, U'\u00A0', ' '},
    };
    for (const auto& Case : Cases) {
        const auto Byte = static_cast<std::uint8_t>(Case.Byte);
        EXPECT_EQ(Cp437Glyph(Byte), Case.Glyph) << "byte " << Case.Byte;
        EXPECT_EQ(Cp437Ascii(Byte), Case.Ascii) << "byte " << Case.Byte;
    }
}

// A slip in the table shows as a glyph that two bytes share (only 0x00 and 0x20 are blanks).
TEST(Cp437, EveryByteOtherThanZeroHasItsOwnGlyph) {
    std::map<char32_t, int> Owner;
    for (int Byte = 1; Byte <= 0xFF; ++Byte) {
        const auto [Where, Inserted] = Owner.emplace(Cp437Glyph(static_cast<std::uint8_t>(Byte)), Byte);
        EXPECT_TRUE(Inserted) << "bytes " << Where->second << " and " << Byte << " share a glyph";
    }
}

TEST(Cp437, HighBytesRoundTripThroughTheirGlyphs) {
    for (int Byte = 0x80; Byte <= 0xFF; ++Byte) {
        const auto Glyph = Cp437Glyph(static_cast<std::uint8_t>(Byte));
        EXPECT_EQ(Cp437FromUnicode(Glyph), std::optional<std::uint8_t>(Byte)) << "byte " << Byte;
    }
}

// The glyphs of the control codes and of 0x7F find their bytes too; the bullet is the printable 0xF9.
TEST(Cp437, LowGlyphsFindTheirBytes) {
    for (int Byte = 0x01; Byte <= 0x7F; Byte = Byte == 0x1F ? 0x7F : Byte + 1) {
        const auto Found = Cp437FromUnicode(Cp437Glyph(static_cast<std::uint8_t>(Byte)));
        EXPECT_EQ(Found, std::optional<std::uint8_t>(Byte == 0x07 ? 0xF9 : Byte)) << "byte " << Byte;
    }
}

TEST(Cp437, StandInsArePrintableAsciiAndFollowTheGlyphKind) {
    for (int Byte = 0; Byte <= 0xFF; ++Byte) {
        const char Ascii = Cp437Ascii(static_cast<std::uint8_t>(Byte));
        const char32_t Glyph = Cp437Glyph(static_cast<std::uint8_t>(Byte));
        EXPECT_TRUE(Ascii >= 0x20 && Ascii < 0x7F) << "byte " << Byte << " gives " << int(Ascii);
        if (Glyph < 0x80) {
            EXPECT_EQ(Ascii, static_cast<char>(Glyph)) << "byte " << Byte;
        } else if (Glyph >= 0x2500 && Glyph <= 0x257F) {  // box drawing
            EXPECT_NE(std::string_view("+-|").find(Ascii), std::string_view::npos) << "byte " << Byte;
        } else if (Glyph >= 0x2580 && Glyph <= 0x259F) {  // blocks and shades
            EXPECT_EQ(Ascii, '#') << "byte " << Byte;
        }
    }
}

TEST(Cp437, TypedCharactersFindTheirByte) {
    const struct {
        char32_t CodePoint;
        std::optional<std::uint8_t> Byte;
    } Cases[] = {
        {U'\u00E9', 0x82},        // e-acute
        {U'\u00A0', 0xFF},        // no-break space
        {U'\u263A', 0x01},        // a glyph of the control codes
        {U'\u2302', 0x7F},
        {U'\u2022', 0xF9},        // bullet: the printable glyph wins over 0x07
        {U'\u03B2', 0xE1},        // beta, shown by the sharp s
        {U'\u03BC', 0xE6},        // Greek mu, shown by the micro sign
        {U'\u00B5', 0xE6},
        {U'A', std::nullopt},     // ASCII is not looked up
        {U'\u007F', std::nullopt},
        {U'\u20AC', std::nullopt},  // the euro sign is not in the code page
        {U'\u00C0', std::nullopt},  // nor is A-grave
        {U'\U0001F600', std::nullopt},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Cp437FromUnicode(Case.CodePoint), Case.Byte) << "U+" << std::hex << int(Case.CodePoint);
}

}  // namespace
}  // namespace orvex::platform

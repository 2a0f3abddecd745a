// Code page 437: the glyph table of the PC's character set, its plain ASCII stand-ins, and the
// reverse look-up for characters typed in a UTF-8 terminal.
#include "platform/Cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orvex::platform {
namespace {

// The glyph of every byte. 0x20-0x7E are ASCII; 0x00 shows as a blank.
constexpr std::array<char32_t, 256> Glyphs = {
    // 0x00
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    // 0x10
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    // 0x20
    ' ', '!', '"', '#', '$', '%', '&', '\'', '(', ')', '*', '+', ',', '-', '.', '/',
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ':', ';', '<', '=', '>', '?',
    '@', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O',
    'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '[', '\\', ']', '^', '_',
    '`', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o',
    'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', '{', '|', '}', '~', 0x2302,
    // 0x80
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    // 0x90
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    // 0xA0
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    // 0xB0
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    // 0xC0
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    // 0xD0
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    // 0xF0
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Stand-ins for the bytes outside 0x20-0x7E, in the same order as the glyphs; 0x7F last.
constexpr char LowAscii[] =
    " oo*****#o#oo***"   // 0x00: faces, card suits, bullets, circles, signs, notes, sun
    "><|!PS-|^v><L-^v";  // 0x10: triangles, arrows, pilcrow, section sign
constexpr char DeleteAscii = '^';  // 0x7F, a small house
constexpr char HighAscii[] =
    "CueaaaaceeeiiiAA"   // 0x80
    "EaAooouuyOUcLYPf"   // 0x90
    "aiounNao?--?" "?!<>"  // 0xA0 (split so that no two question marks run into a trigraph)
    "###|++++++|+++++"   // 0xB0: shades, then box lines and corners
    "++++-++++++++-++"   // 0xC0
    "+++++++++++#####"   // 0xD0: box corners, then blocks
    "aBGpSsutFOOd8oen"   // 0xE0: Greek letters, infinity, intersection
    "=+><||/~o..vn2# ";  // 0xF0: maths signs, degree, square, blank

static_assert(sizeof LowAscii == 32 + 1 && sizeof HighAscii == 128 + 1);

// Characters a typed text may hold for a glyph that the table spells with another code point
// (beta for sharp s, Greek mu for micro, ...). They are looked up after 0x80-0xFF and before
// 0x01-0x1F, so a bullet is the printable 0xF9 and not 0x07.
constexpr std::pair<char32_t, std::uint8_t> Alternatives[] = {
    {0x03B2, 0xE1}, {0x03BC, 0xE6}, {0x2211, 0xE4}, {0x2126, 0xEA}, {0x2205, 0xED},
    {0x03D5, 0xED}, {0x2208, 0xEE}, {0x2022, 0xF9},
};

// The look-up from code point to byte, one entry per code point from 0x80 up to the highest
// glyph: a help file in UTF-8 looks up every character beyond ASCII. Made from the tables above;
// where a code point has two bytes, the one looked up first (0x80-0xFF, then the alternatives,
// then 0x01-0x7F) is written last. 0 is no byte: no code point from 0x80 up is the glyph of 0.
constexpr char32_t HighestGlyph = 0x266B;

constexpr std::array<std::uint8_t, HighestGlyph + 1 - 0x80> ByCodePoint = [] {
    std::array<std::uint8_t, HighestGlyph + 1 - 0x80> Bytes{};
    auto Add = [&](char32_t CodePoint, int Byte) {
        if (CodePoint >= 0x80) Bytes[CodePoint - 0x80] = static_cast<std::uint8_t>(Byte);
    };
    for (int Byte = 0x7F; Byte >= 0x01; --Byte) Add(Glyphs[static_cast<std::size_t>(Byte)], Byte);
    for (const auto& [Alternative, Byte] : Alternatives) Add(Alternative, Byte);
    for (int Byte = 0xFF; Byte >= 0x80; --Byte) Add(Glyphs[static_cast<std::size_t>(Byte)], Byte);
    return Bytes;
}();

static_assert(*std::max_element(Glyphs.begin(), Glyphs.end()) == HighestGlyph);

}  // namespace

char32_t Cp437Glyph(std::uint8_t Byte) { return Glyphs[Byte]; }

char Cp437Ascii(std::uint8_t Byte) {
    if (Byte < 0x20) return LowAscii[Byte];
    if (Byte < 0x7F) return static_cast<char>(Byte);
    if (Byte == 0x7F) return DeleteAscii;
    return HighAscii[Byte - 0x80];
}

std::optional<std::uint8_t> Cp437FromUnicode(char32_t CodePoint) {
    if (CodePoint < 0x80 || CodePoint > HighestGlyph || ByCodePoint[CodePoint - 0x80] == 0) return std::nullopt;
    return ByCodePoint[CodePoint - 0x80];
}

namespace {

// The character that starts at Text[At], and its length; nothing for bytes that are not UTF-8.
std::optional<char32_t> DecodeUtf8(std::string_view Text, std::size_t& Length, std::size_t At) {
    const auto Lead = static_cast<std::uint8_t>(Text[At]);
    Length = 1;
    if (Lead < 0x80) return Lead;
    const int Follow = Lead >= 0xF0 && Lead <= 0xF4 ? 3 : Lead >= 0xE0 ? 2 : Lead >= 0xC2 && Lead < 0xE0 ? 1 : 0;
    if (Follow == 0 || At + Follow >= Text.size()) return std::nullopt;
    char32_t Value = Lead & (0x3F >> Follow);
    for (int Each = 1; Each <= Follow; ++Each) {
        const auto Byte = static_cast<std::uint8_t>(Text[At + Each]);
        if ((Byte & 0xC0) != 0x80) return std::nullopt;
        Value = (Value << 6) | (Byte & 0x3F);
    }
    constexpr char32_t Least[] = {0, 0x80, 0x800, 0x10000};
    if (Value < Least[Follow] || Value > 0x10FFFF || (Value >= 0xD800 && Value <= 0xDFFF)) return std::nullopt;
    Length = static_cast<std::size_t>(Follow) + 1;
    return Value;
}

// Characters that show nothing or change the direction of what follows.
bool ShowsNothing(char32_t Character) {
    return Character == 0xAD || Character == 0x061C || (Character >= 0x200B && Character <= 0x200F) ||
           (Character >= 0x202A && Character <= 0x202E) || (Character >= 0x2060 && Character <= 0x2069) ||
           Character == 0xFEFF;
}

}  // namespace

std::string Cp437FromText(std::string_view Text) {
    std::string Bytes;
    for (std::size_t At = 0, Length = 1; At < Text.size(); At += Length) {
        const std::optional<char32_t> Character = DecodeUtf8(Text, Length, At);
        if (Character && ShowsNothing(*Character)) continue;
        if (!Character || *Character < 0x20 || (*Character >= 0x7F && *Character < 0xA0)) {
            Bytes += '?';
        } else if (*Character < 0x80) {
            Bytes += static_cast<char>(*Character);
        } else {
            Bytes += static_cast<char>(Cp437FromUnicode(*Character).value_or('?'));
        }
    }
    return Bytes;
}

void AppendUtf8(std::string& Text, char32_t CodePoint) {
    const auto Put = [&Text](std::uint32_t Value) { Text += static_cast<char>(Value); };
    const auto Value = static_cast<std::uint32_t>(CodePoint);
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

std::string PrintedUtf8(std::string_view Bytes, std::u32string_view Characters) {
    std::string Text;
    Text.reserve(Bytes.size());
    for (std::size_t Index = 0; Index < Bytes.size(); ++Index) {
        const auto Byte = static_cast<std::uint8_t>(Bytes[Index]);
        const char32_t Kept = Characters.empty() ? 0 : Characters[Index];
        if (Byte == '\r' || Byte == '\n' || Byte == '\f' || Byte == '\t')
            Text += Bytes[Index];
        else
            AppendUtf8(Text, Kept != 0 ? Kept : Glyphs[Byte]);
    }
    return Text;
}

}  // namespace orvex::platform

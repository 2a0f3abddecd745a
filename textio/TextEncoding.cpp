// The choice between code page 437 and UTF-8, and the conversion of UTF-8 text to code page 437
// through the glyph table. Text is mostly ASCII: runs of it are found eight bytes at a time.
#include "textio/TextEncoding.h"

#include <cstring>
#include <optional>
#include <utility>

#include "platform/Cp437.h"
#include "platform/PcScreen.h"

namespace orvex {

std::size_t AsciiRun(const std::uint8_t* Bytes, std::size_t Count) {
    constexpr std::uint64_t HighBits = 0x8080808080808080ull;
    std::size_t At = 0;
    for (std::uint64_t Word; At + sizeof Word <= Count; At += sizeof Word) {
        std::memcpy(&Word, Bytes + At, sizeof Word);
        if (Word & HighBits) break;
    }
    while (At < Count && Bytes[At] < 0x80) ++At;
    return At;
}

namespace {

// The byte a character is read as; nothing when code page 437 cannot show it. The console acts on
// these bytes instead of showing their glyphs, and a line feed or carriage return made from a
// character would change the file's lines.
std::optional<std::uint8_t> ShownByte(char32_t Character) {
    const auto Byte = platform::Cp437FromUnicode(Character);
    if (!Byte || platform::IsTeletypeControl(*Byte)) return std::nullopt;
    return Byte;
}

}  // namespace

Utf8Character Utf8CharacterAt(const std::uint8_t* Bytes, std::size_t Available) {
    if (Available == 0) return {};
    const std::uint8_t Lead = Bytes[0];
    int Length = 0;
    char32_t Character = 0;
    // The range of the second byte: it rules out C1 controls, overlong forms, surrogates and
    // characters beyond U+10FFFF; every later byte is 80-BF.
    std::uint8_t Low = 0x80;
    std::uint8_t High = 0xBF;
    if (Lead >= 0xC2 && Lead <= 0xDF) {
        Length = 2;
        Character = Lead & 0x1F;
        if (Lead == 0xC2) Low = 0xA0;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Length = 3;
        Character = Lead & 0x0F;
        if (Lead == 0xE0) Low = 0xA0;
        if (Lead == 0xED) High = 0x9F;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Length = 4;
        Character = Lead & 0x07;
        if (Lead == 0xF0) Low = 0x90;
        if (Lead == 0xF4) High = 0x8F;
    } else {
        return {};
    }
    for (int At = 1; At < Length; ++At) {
        if (static_cast<std::size_t>(At) == Available) return {Utf8Cut, 0};
        const std::uint8_t Next = Bytes[At];
        if (Next < Low || Next > High) return {};
        Low = 0x80;
        High = 0xBF;
        Character = Character << 6 | (Next & 0x3F);
    }
    return {Length, Character};
}

EncodingChoice ChooseEncoding(const std::uint8_t* Bytes, std::size_t Count) {
    EncodingChoice Choice;
    if (Count >= ByteOrderMarkSize && Bytes[0] == 0xEF && Bytes[1] == 0xBB && Bytes[2] == 0xBF) {
        Choice.Encoding = TextEncoding::Utf8;
        Choice.ByteOrderMark = true;
        Choice.NonAscii = AsciiRun(Bytes + ByteOrderMarkSize, Count - ByteOrderMarkSize) < Count - ByteOrderMarkSize;
        return Choice;
    }
    bool Characters = false;
    for (std::size_t At = AsciiRun(Bytes, Count); At < Count; At += AsciiRun(Bytes + At, Count - At)) {
        Choice.NonAscii = true;
        const Utf8Character Found = Utf8CharacterAt(Bytes + At, Count - At);
        if (Found.Length == Utf8Cut) break;
        if (Found.Length <= 0) {
            Choice.Encoding = TextEncoding::Cp437;
            return Choice;
        }
        Characters = true;
        At += static_cast<std::size_t>(Found.Length);
    }
    Choice.Encoding = Characters ? TextEncoding::Utf8 : TextEncoding::Cp437;
    return Choice;
}

std::size_t ConvertUtf8(std::uint8_t* Bytes, std::size_t Count, bool MayContinue, std::size_t& Held,
                        std::vector<CharacterNote>* Notes, std::size_t FirstColumn) {
    Held = 0;
    std::size_t In = AsciiRun(Bytes, Count);
    std::size_t Out = In;
    while (In < Count) {
        const Utf8Character Found = Utf8CharacterAt(Bytes + In, Count - In);
        if (Found.Length == Utf8Cut && MayContinue) {
            Held = Count - In;
            break;
        }
        if (Found.Length > 0) {
            const auto Byte = ShownByte(Found.Character);
            if (!Byte && Notes) Notes->push_back({FirstColumn + Out, Found.Character, 0});
            Bytes[Out++] = Byte.value_or(StandInByte);
            In += static_cast<std::size_t>(Found.Length);
        } else {
            if (Notes) Notes->push_back({FirstColumn + Out, 0, Bytes[In]});
            Bytes[Out++] = Bytes[In++];
        }
        const std::size_t Run = AsciiRun(Bytes + In, Count - In);
        std::memmove(Bytes + Out, Bytes + In, Run);
        In += Run;
        Out += Run;
    }
    return Out;
}

bool KeepsOwnCharacter(char32_t Character) {
    // The ranges of one-column characters, first to last.
    static constexpr std::pair<char32_t, char32_t> OneColumn[] = {
        {0x00A0, 0x02FF},  // Latin-1 and Latin extended letters, IPA, spacing modifiers
        {0x0370, 0x0482},  // Greek and Coptic, Cyrillic (no combining marks among them)
        {0x048A, 0x052F},
        {0x1E00, 0x1FFF},  // Latin and Greek extended
        {0x2010, 0x2027},  // dashes, quotation marks, bullets, the ellipsis
        {0x2030, 0x205E},  // per mille, primes, single guillemets
        {0x20A0, 0x20C0},  // currency signs, the euro sign among them
        {0x2100, 0x2319},  // letterlike symbols, number forms, arrows, mathematical operators
        {0x231C, 0x2328},
        {0x232B, 0x23E8},
        {0x2500, 0x25FC},  // box drawing, block elements, geometric shapes
    };
    for (const auto& [First, Last] : OneColumn)
        if (Character >= First && Character <= Last) return true;
    return false;
}

}  // namespace orvex

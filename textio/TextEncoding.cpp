// The choice between code page 437 and UTF-8, and the conversion of UTF-8 text to code page 437
// through the glyph table. Text is mostly ASCII: runs of it are found eight bytes at a time.
#include "textio/TextEncoding.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>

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

namespace {

struct CharacterRange {
    char32_t First;
    char32_t Last;
};

// The ranges of characters kept, in order: Latin, Greek and Cyrillic letters, punctuation, signs,
// arrows, mathematics, technical signs, box drawing, shapes and symbols. Combining marks (U+0300
// on, U+0483 on), zero-width and direction marks (U+200B-U+200F, U+2028-U+202E, U+2060 on) and
// the soft hyphen stay out.
constexpr CharacterRange KeptRanges[] = {
    {0x00A1, 0x00AC}, {0x00AE, 0x02FF}, {0x0370, 0x0377}, {0x037A, 0x037F}, {0x0384, 0x038A},
    {0x038C, 0x038C}, {0x038E, 0x03A1}, {0x03A3, 0x0482}, {0x048A, 0x052F}, {0x1E00, 0x1FFE},
    {0x2010, 0x2027}, {0x2030, 0x205E}, {0x2070, 0x209C}, {0x20A0, 0x20C0}, {0x2100, 0x218B},
    {0x2190, 0x2426}, {0x2440, 0x244A}, {0x2460, 0x27BF}, {0x27C0, 0x2B73}, {0x2B76, 0x2BFF},
    {0xFB00, 0xFB06},
};

// A screen cell holds a kept character in 16 bits.
static_assert(std::end(KeptRanges)[-1].Last < 0x10000);

// Within the kept ranges, the characters that terminals show two columns wide (emoji).
constexpr CharacterRange WideRanges[] = {
    {0x231A, 0x231B}, {0x2329, 0x232A}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3},
    {0x25FD, 0x25FE}, {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693},
    {0x26A1, 0x26A1}, {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26CE, 0x26CE},
    {0x26D4, 0x26D4}, {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5}, {0x26FA, 0x26FA},
    {0x26FD, 0x26FD}, {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C},
    {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0},
    {0x27BF, 0x27BF}, {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},
};

template <std::size_t Count>
bool InRanges(const CharacterRange (&Ranges)[Count], char32_t Character) {
    const auto* After = std::upper_bound(std::begin(Ranges), std::end(Ranges), Character,
                                         [](char32_t Each, const CharacterRange& Range) { return Each < Range.First; });
    return After != std::begin(Ranges) && Character <= std::prev(After)->Last;
}

}  // namespace

bool KeepsOwnCharacter(char32_t Character) {
    return InRanges(KeptRanges, Character) && !InRanges(WideRanges, Character);
}

LineCharacters CharactersFromNotes(const std::vector<CharacterNote>& Notes, std::size_t Length) {
    LineCharacters Characters;
    for (const CharacterNote& Note : Notes) {
        if (Note.Character == 0 || Note.Column >= Length || !KeepsOwnCharacter(Note.Character)) continue;
        if (Characters.empty()) Characters.resize(Length, 0);
        Characters[Note.Column] = Note.Character;
    }
    return Characters;
}

LineCharacters Utf8LineCharacters(std::string_view Raw) {
    std::vector<std::uint8_t> Bytes(Raw.begin(), Raw.end());
    std::vector<CharacterNote> Notes;
    std::size_t Held = 0;
    const std::size_t Length = ConvertUtf8(Bytes.data(), Bytes.size(), false, Held, &Notes);
    return CharactersFromNotes(Notes, Length);
}

}  // namespace orvex

// The saved form of a document, its lines as the viewers read them, and the checker run on it.
#include "lsp/HeldDocument.h"

#include <algorithm>
#include <cstring>

#include "check/HelpFileCheck.h"
#include "check/HelpFileLines.h"
#include "lsp/Positions.h"
#include "platform/Cp437.h"
#include "textio/LineGathering.h"

namespace orvex {
namespace {

// The UTF-8 byte-order mark. Cp437Bytes leaves it out, so in code page 437 the first text line is
// counted from just after it.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The character at the start of valid UTF-8 text, and its length.
char32_t DecodeAt(std::string_view Content, std::size_t At, std::size_t& Length) {
    // Goes through uint8_t so that bytes of 0x80 and above do not sign-extend into large char32_t
    // values.
    const auto Byte = [&](std::size_t Index) { return static_cast<char32_t>(static_cast<std::uint8_t>(Content[Index])); };
    const char32_t Lead = Byte(At);
    // The length is however far NextCharacter steps from At. One byte means the lead byte is the
    // whole character.
    Length = NextCharacter(Content, At) - At;
    if (Length == 1) return Lead;
    // Keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For example, C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t Character = Lead & (0x7F >> Length);
    for (std::size_t Index = 1; Index < Length; ++Index) Character = Character << 6 | (Byte(At + Index) & 0x3F);
    return Character;
}

// One start per line: First, then the offset just past each LF. "a\nb\n" gives {0, 2, 4}, where
// the last entry is an empty line after the final LF.
std::vector<std::size_t> LfLineStarts(std::string_view Bytes, std::size_t First) {
    std::vector<std::size_t> Starts{First};
    for (const char* At = Bytes.data() + First, *End = Bytes.data() + Bytes.size();
         const void* Found = std::memchr(At, '\n', static_cast<std::size_t>(End - At));) {
        At = static_cast<const char*>(Found) + 1;
        Starts.push_back(static_cast<std::size_t>(At - Bytes.data()));
    }
    return Starts;
}

// Steps a column count through a line's bytes as the viewers read them: a UTF-8 character is
// one column, and so is every byte that belongs to none; in code page 437 every byte is one.
std::size_t ByteOfColumn(const HeldDocument& Held, std::size_t Start, std::size_t End, std::uint64_t Column) {
    // The loop makes Column - 1 steps, so column 0 and column 1 both give Start. A byte where
    // Utf8CharacterAt finds no character steps one. The min with End stops a character cut short
    // by the line end from running past it.
    const auto* Data = reinterpret_cast<const std::uint8_t*>(HeldBytes(Held).data());
    std::size_t At = Start;
    for (std::uint64_t Passed = 1; Passed < Column && At < End; ++Passed) {
        std::size_t Step = 1;
        if (Held.Read.Encoding == TextEncoding::Utf8 && Data[At] >= 0x80) {
            const Utf8Character Character = Utf8CharacterAt(Data + At, End - At);
            if (Character.Length > 0) Step = static_cast<std::size_t>(Character.Length);
        }
        At = std::min(End, At + Step);
    }
    return At;
}

// The last line has no following start and runs to the end of the bytes. Otherwise the byte before
// the next start is the LF, and one CR before it is dropped unless the line is empty.
std::size_t ByteLineEnd(const HeldDocument& Held, std::size_t Index) {
    if (Index + 1 >= Held.ByteLines.size()) return HeldBytes(Held).size();
    std::size_t End = Held.ByteLines[Index + 1] - 1;
    if (End > Held.ByteLines[Index] && HeldBytes(Held)[End - 1] == '\r') --End;
    return End;
}

}  // namespace

// DecodeAt expects valid UTF-8 here. Each character yields exactly one byte, so the output is
// never longer than Content and the reserve is enough.
std::string Cp437Bytes(std::string_view Content) {
    std::string Bytes;
    Bytes.reserve(Content.size());
    std::size_t At = Content.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
    while (At < Content.size()) {
        std::size_t Length = 1;
        const char32_t Character = DecodeAt(Content, At, Length);
        // ASCII passes through unchanged, LF included. This is what keeps the text lines and the
        // byte lines matched index for index.
        if (Character < 0x80) Bytes.push_back(static_cast<char>(Character));
        else Bytes.push_back(static_cast<char>(platform::Cp437FromUnicode(Character).value_or(StandInByte)));
        At += Length;
    }
    return Bytes;
}

std::string_view HeldBytes(const HeldDocument& Held) {
    // The view points into Held.Converted in code page 437, so it lasts only as long as this
    // record stays where it is and unchanged.
    return Held.Saved == SavedEncoding::Cp437 ? std::string_view(Held.Converted) : Held.Text;
}

HeldDocument HoldDocument(std::string_view Content, SavedEncoding Saved) {
    HeldDocument Held;
    Held.Saved = Saved;
    Held.Text = Content;
    if (Saved == SavedEncoding::Cp437) {
        Held.Converted = Cp437Bytes(Content);
        // The text starts are counted from after any byte-order mark because Converted has none.
        // That way ByteLines[0] = 0 and TextLines[0] = 3 name the same first character.
        Held.TextLines = LfLineStarts(Content, Content.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0);
        Held.ByteLines = LfLineStarts(HeldBytes(Held), 0);
    } else {
        Held.ByteLines = LfLineStarts(Content, 0);
        // When saved as UTF-8 the bytes are the text, so both lists are the same.
        Held.TextLines = Held.ByteLines;
    }
    // Only the first LineBlockSize bytes decide how the viewers read the file.
    Held.Read = ChooseEncoding(reinterpret_cast<const std::uint8_t*>(HeldBytes(Held).data()),
                               std::min(HeldBytes(Held).size(), LineBlockSize));
    return Held;
}

std::size_t TextOffsetOf(const HeldDocument& Held, std::uint64_t Line, std::uint64_t Column) {
    if (Line == 0) return 0;
    if (Line > Held.ByteLines.size()) return Held.Text.size();
    const auto Index = static_cast<std::size_t>(Line - 1);
    std::size_t ByteStart = Held.ByteLines[Index];
    // A byte-order mark that the reader detected is not a column, so the first line's columns are
    // counted after it.
    if (Index == 0 && Held.Read.ByteOrderMark) ByteStart = std::min(HeldBytes(Held).size(), ByteStart + ByteOrderMark.size());
    const std::size_t Byte = ByteOfColumn(Held, ByteStart, ByteLineEnd(Held, Index), Column);
    const std::size_t TextStart = Held.TextLines[Index];
    std::size_t Offset = TextStart;
    if (Held.Saved == SavedEncoding::Utf8) {
        // The bytes are the text, so the byte found is already a text offset. If the min with the
        // line end stopped it inside a character, it backs up to that character's lead byte. For
        // example, offset 6 in C3 A9 at 5..6 goes back to 5.
        Offset = Byte;
        while (Offset > TextStart && (static_cast<std::uint8_t>(Held.Text[Offset]) & 0xC0) == 0x80) --Offset;
    } else {
        // In code page 437 each byte stands for one text character, so the offset advances one
        // character for each byte passed.
        for (std::size_t Passed = Held.ByteLines[Index]; Passed < Byte; ++Passed) Offset = NextCharacter(Held.Text, Offset);
    }
    return Offset;
}

std::size_t TextLineEnd(const HeldDocument& Held, std::uint64_t Line) {
    if (Line == 0 || Line >= Held.TextLines.size()) return Held.Text.size();
    const auto Index = static_cast<std::size_t>(Line - 1);
    std::size_t End = Held.TextLines[Index + 1] - 1;
    if (End > Held.TextLines[Index] && Held.Text[End - 1] == '\r') --End;
    return End;
}

std::uint64_t HeldLineAt(const HeldDocument& Held, std::size_t TextOffset) {
    // upper_bound finds the first line start past the offset, and its index is the 1-based line
    // number. With starts {0, 2, 4}, offset 3 gives 2. An offset inside a skipped byte-order mark
    // gives 0, which is raised to 1.
    const auto After = std::upper_bound(Held.TextLines.begin(), Held.TextLines.end(), TextOffset);
    return std::max<std::uint64_t>(1, static_cast<std::uint64_t>(After - Held.TextLines.begin()));
}

std::vector<Finding> CheckHeldDocument(const HeldDocument& Held) {
    HelpFileLines File;
    // A file that cannot be opened gives a single error finding carrying the opener's Failure
    // text, instead of the checker's findings.
    if (!OpenHeldHelpFile(HeldBytes(Held), File)) return {{0, Severity::Error, File.Failure}};
    return CheckHelpFile(File);
}

}  // namespace orvex

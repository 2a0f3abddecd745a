// How a help file's bytes are read: as code page 437, the PC's own character set, byte for byte,
// or as UTF-8, each character becoming its code page 437 byte so that every column stays exact.
// The file's first block decides, once; nothing is read twice to decide.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

enum class TextEncoding { Undecided, Cp437, Utf8 };

// What a UTF-8 character that code page 437 cannot show becomes: one small filled square.
constexpr std::uint8_t StandInByte = 0xFE;

constexpr std::size_t ByteOrderMarkSize = 3;  // EF BB BF, dropped

struct EncodingChoice {
    TextEncoding Encoding = TextEncoding::Undecided;
    bool ByteOrderMark = false;  // the file begins with one
    bool NonAscii = false;       // the deciding bytes (the mark aside) hold a byte from 128 up
};

// The offset of the first byte from 128 up, or Count; runs of ASCII are passed eight bytes at a time.
std::size_t AsciiRun(const std::uint8_t* Bytes, std::size_t Count);

// A file is UTF-8 when it begins with a byte-order mark, or when the bytes from 128 up among its
// first bytes all belong to UTF-8 characters from U+00A0 up, and there is at least one. A
// character cut by the end of the bytes counts neither way.
EncodingChoice ChooseEncoding(const std::uint8_t* Bytes, std::size_t Count);

// The well-formed UTF-8 sequence of a character from U+00A0 up at the start of Bytes: no C1
// control, no overlong form, no surrogate, nothing beyond U+10FFFF.
struct Utf8Character {
    int Length = 0;           // 2 to 4; 0 when the bytes there start none; Utf8Cut, see below
    char32_t Character = 0;
};
constexpr int Utf8Cut = -1;   // the Available bytes are the start of one, and the rest is missing

Utf8Character Utf8CharacterAt(const std::uint8_t* Bytes, std::size_t Available);

// Where a UTF-8 file's text was read otherwise than as its author wrote it.
struct CharacterNote {
    std::size_t Column = 0;   // in the line read, 0 for its first byte
    char32_t Character = 0;   // a character shown as the stand-in; 0 for a byte that is no UTF-8
    std::uint8_t Byte = 0;    // that byte, which stands for itself as a code page 437 byte
};

// Converts UTF-8 bytes to code page 437 in place: each character becomes its byte (or the
// stand-in when it has none, or when its byte is one the console acts on: bell, backspace, tab,
// line feed, carriage return); every byte that belongs to no character stands for itself. When
// MayContinue, a character cut by the end is left for the bytes that follow: Held is its length.
// Returns the number of converted bytes; Notes, when given, gets one note per stand-in and per
// byte standing for itself, Column counted from FirstColumn.
std::size_t ConvertUtf8(std::uint8_t* Bytes, std::size_t Count, bool MayContinue, std::size_t& Held,
                        std::vector<CharacterNote>* Notes = nullptr, std::size_t FirstColumn = 0);

// Whether a character that code page 437 lacks keeps its own code point where the output speaks
// Unicode: only letters, punctuation and symbols that every terminal shows in one column, written
// left to right. A wide, combining, format or control character, a right-to-left letter, and one
// of a script this list does not know keep the stand-in's glyph.
bool KeepsOwnCharacter(char32_t Character);

// The characters a line shows where the output speaks Unicode, one for each byte of its code page
// 437 form: the stand-in's own character where it keeps it, 0 where the byte shows its own glyph.
// Empty when every byte shows its own glyph (always so for a file read as code page 437).
using LineCharacters = std::u32string;

// The line characters of one line as a UTF-8 file holds it (without its line end).
LineCharacters Utf8LineCharacters(std::string_view Raw);

// The line characters made from the notes of ConvertUtf8 on a line whose code page 437 form has
// Length bytes (notes of bytes standing for themselves give nothing).
LineCharacters CharactersFromNotes(const std::vector<CharacterNote>& Notes, std::size_t Length);

}  // namespace orvex

// The PC's 80 x 25 text screen: a byte and an attribute per cell, one cursor, the teletype
// rules of console output and the video functions the viewer uses (2, 3, 7 and 9).
//
// Rows are kept in a ring so that scrolling the whole screen up costs one blank row, not a
// copy of 24. Logical row r lives in Cells[(Top + r) % ScreenRows]. The cursor may stand at
// column 80 (just behind a full row written by video function 9); the next teletype byte wraps.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace orvex::platform {

constexpr int ScreenRows = 25;
constexpr int ScreenColumns = 80;
constexpr std::uint8_t NormalAttribute = 0x07;
constexpr std::uint8_t ReverseAttribute = 0x70;

struct Cell {
    std::uint8_t Byte = ' ';
    std::uint8_t Attribute = NormalAttribute;
    // Where the byte stands in for a UTF-8 help file's character that code page 437 lacks, that
    // character, for a host that shows Unicode; 0: the byte's own glyph. The PC sees only the byte.
    // Every character kept lies below U+10000, so a cell is four bytes without padding and rows
    // compare as memory.
    char16_t Character = 0;
    bool operator==(const Cell&) const = default;
};

static_assert(sizeof(Cell) == 4 && std::has_unique_object_representations_v<Cell>);

using ScreenRow = std::array<Cell, ScreenColumns>;

struct PcScreen {
    std::array<ScreenRow, ScreenRows> Cells{};  // ring of rows; see RowAt
    int Top = 0;                                // ring index of logical row 0
    int CursorRow = 0;                          // 0 to 24
    int CursorColumn = 0;                       // 0 to 80
    std::uint64_t Generation = 0;               // raised by every change, so a host can skip redraws
};

// The bytes the teletype acts on rather than stores: bell, backspace, tab, line feed, CR.
constexpr bool IsTeletypeControl(std::uint8_t Byte) {
    constexpr std::uint32_t Controls = 1u << 7 | 1u << 8 | 1u << 9 | 1u << 10 | 1u << 13;
    return Byte < 32 && (Controls >> Byte & 1u) != 0;
}

// The column the teletype leaves the cursor at after Byte, counted on a row without end (the
// screen wraps it at 80): a bell stays, a backspace goes back one (not before 0), a tab on to the
// next multiple of 8, a carriage return to 0, every other byte (a line feed aside) on by one.
constexpr int TeletypeColumn(int Column, std::uint8_t Byte) {
    switch (Byte) {
    case 7: case 10: return Column;
    case 8: return Column > 0 ? Column - 1 : 0;
    case 9: return Column / 8 * 8 + 8;
    case 13: return 0;
    default: return Column + 1;
    }
}

// The rows a line takes when the teletype writes it from the start of a row and the line is ended
// with CR LF: one more each time a byte it stores fills the row's last column (so a line of exactly
// 80 columns takes two, the second left blank).
int TeletypeRows(std::string_view Line);

// Power-on state: every cell a blank in attribute 7, cursor at row 0, column 0.
void ResetScreen(PcScreen& Screen);

const ScreenRow& RowAt(const PcScreen& Screen, int Row);
Cell CellAt(const PcScreen& Screen, int Row, int Column);

// Console output of one byte by the teletype rules (bell, backspace, tab, line feed, carriage
// return, any other byte stored). Returns true when the byte was a bell, which the host rings.
bool TeletypeByte(PcScreen& Screen, std::uint8_t Byte);
// Teletype of a run of bytes; returns how many bells it held. Characters is empty, or holds for
// each byte the character its cell keeps (0: none).
int TeletypeText(PcScreen& Screen, std::string_view Bytes, std::u32string_view Characters = {});
// Every byte stored as a character by the teletype's rule for ordinary bytes (wrapping and
// scrolling as they do); a bell, backspace, tab, line feed or carriage return shows its glyph.
void StoreCharacters(PcScreen& Screen, std::string_view Bytes);

// Video function 2: set the cursor. Positions beyond the screen are held at its edges.
void SetCursorPosition(PcScreen& Screen, int Row, int Column);
// Video function 3: the cursor as row * 256 + column.
std::uint16_t CursorPosition(const PcScreen& Screen);
// Video function 7 with a line count of 0: blank a window in the attribute. A window whose top
// lies below its bottom (or left beyond right) blanks nothing.
void BlankWindow(PcScreen& Screen, std::uint8_t Attribute, int Top, int Left, int Bottom, int Right);
// Video function 9: Count copies of the byte in the attribute from the cursor on, in screen
// order, without moving the cursor and without scrolling.
void WriteCharacterAndAttribute(PcScreen& Screen, std::uint8_t Byte, std::uint8_t Attribute, int Count);

}  // namespace orvex::platform

// The text screen model: teletype and video functions over a ring of rows.
#include "platform/PcScreen.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace orvex::platform {
namespace {

ScreenRow& MutableRow(PcScreen& Screen, int Row) {
    return Screen.Cells[static_cast<std::size_t>((Screen.Top + Row) % ScreenRows)];
}

void BlankRow(ScreenRow& Row) { Row.fill(Cell{}); }

// Line feed on the last row: the ring turns by one and the new bottom row is blank.
void LineFeed(PcScreen& Screen) {
    if (Screen.CursorRow < ScreenRows - 1) {
        ++Screen.CursorRow;
        return;
    }
    Screen.Top = (Screen.Top + 1) % ScreenRows;
    BlankRow(MutableRow(Screen, ScreenRows - 1));
}

void StoreByte(PcScreen& Screen, std::uint8_t Byte) {
    if (Screen.CursorColumn >= ScreenColumns) {
        Screen.CursorColumn = 0;
        LineFeed(Screen);
    }
    Cell& Stored = MutableRow(Screen, Screen.CursorRow)[static_cast<std::size_t>(Screen.CursorColumn)];
    Stored.Byte = Byte;
    Stored.Character = 0;
    if (++Screen.CursorColumn == ScreenColumns) {
        Screen.CursorColumn = 0;
        LineFeed(Screen);
    }
}

}  // namespace

void ResetScreen(PcScreen& Screen) {
    for (auto& Row : Screen.Cells) BlankRow(Row);
    Screen.Top = 0;
    Screen.CursorRow = 0;
    Screen.CursorColumn = 0;
    ++Screen.Generation;
}

const ScreenRow& RowAt(const PcScreen& Screen, int Row) {
    return Screen.Cells[static_cast<std::size_t>((Screen.Top + Row) % ScreenRows)];
}

Cell CellAt(const PcScreen& Screen, int Row, int Column) {
    return RowAt(Screen, Row)[static_cast<std::size_t>(Column)];
}

int TeletypeRows(std::string_view Line) {
    int Rows = 1;
    int Column = 0;
    const auto Store = [&] {
        if (++Column == ScreenColumns) {
            Column = 0;
            ++Rows;
        }
    };
    for (const char Each : Line) {
        const auto Byte = static_cast<std::uint8_t>(Each);
        switch (Byte) {
        case 7: break;
        case 8:
        case 13: Column = TeletypeColumn(Column, Byte); break;
        case 9:
            for (int Blanks = TeletypeColumn(Column, Byte) - Column; Blanks > 0; --Blanks) Store();
            break;
        case 10: ++Rows; break;
        default: Store(); break;
        }
    }
    return Rows;
}

bool TeletypeByte(PcScreen& Screen, std::uint8_t Byte) {
    ++Screen.Generation;
    switch (Byte) {
    case 7:
        return true;
    case 8:
    case 13:
        Screen.CursorColumn = TeletypeColumn(Screen.CursorColumn, Byte);
        return false;
    case 9:
        // Blanks up to the tab stop; from column 80 the first one wraps, as any stored byte does.
        for (int Blanks = TeletypeColumn(Screen.CursorColumn, Byte) - Screen.CursorColumn; Blanks > 0; --Blanks)
            StoreByte(Screen, ' ');
        return false;
    case 10:
        LineFeed(Screen);
        return false;
    default:
        StoreByte(Screen, Byte);
        return false;
    }
}

int TeletypeText(PcScreen& Screen, std::string_view Bytes, std::u32string_view Characters) {
    int Bells = 0;
    std::size_t Index = 0;
    while (Index < Bytes.size()) {
        const auto Byte = static_cast<std::uint8_t>(Bytes[Index]);
        if (IsTeletypeControl(Byte)) {
            Bells += TeletypeByte(Screen, Byte) ? 1 : 0;
            ++Index;
            continue;
        }
        // A run of stored bytes goes in a row at a time, with the same wraps as byte by byte.
        if (Screen.CursorColumn >= ScreenColumns) {
            Screen.CursorColumn = 0;
            LineFeed(Screen);
        }
        ScreenRow& Row = MutableRow(Screen, Screen.CursorRow);
        auto Column = static_cast<std::size_t>(Screen.CursorColumn);
        // Each cell is written whole, its attribute kept: one store a byte.
        if (Characters.empty()) {
            for (; Column < Row.size() && Index < Bytes.size(); ++Column, ++Index) {
                const auto Each = static_cast<std::uint8_t>(Bytes[Index]);
                if (IsTeletypeControl(Each)) break;
                Row[Column] = Cell{Each, Row[Column].Attribute, u'\0'};
            }
        } else {
            for (; Column < Row.size() && Index < Bytes.size(); ++Column, ++Index) {
                const auto Each = static_cast<std::uint8_t>(Bytes[Index]);
                if (IsTeletypeControl(Each)) break;
                Row[Column] = Cell{Each, Row[Column].Attribute, static_cast<char16_t>(Characters[Index])};
            }
        }
        Screen.CursorColumn = static_cast<int>(Column);
        if (Screen.CursorColumn == ScreenColumns) {
            Screen.CursorColumn = 0;
            LineFeed(Screen);
        }
        ++Screen.Generation;
    }
    return Bells;
}

void StoreCharacters(PcScreen& Screen, std::string_view Bytes) {
    for (const char Byte : Bytes) StoreByte(Screen, static_cast<std::uint8_t>(Byte));
    ++Screen.Generation;
}

void SetCursorPosition(PcScreen& Screen, int Row, int Column) {
    Screen.CursorRow = std::clamp(Row, 0, ScreenRows - 1);
    Screen.CursorColumn = std::clamp(Column, 0, ScreenColumns);
    ++Screen.Generation;
}

std::uint16_t CursorPosition(const PcScreen& Screen) {
    return static_cast<std::uint16_t>(Screen.CursorRow * 256 + Screen.CursorColumn);
}

void BlankWindow(PcScreen& Screen, std::uint8_t Attribute, int Top, int Left, int Bottom, int Right) {
    Bottom = std::min(Bottom, ScreenRows - 1);
    Right = std::min(Right, ScreenColumns - 1);
    Top = std::max(Top, 0);
    Left = std::max(Left, 0);
    // The blank cells made once and copied into each row: a printer run blanks rows at every
    // section, and a copy of whole cells costs a fraction of storing them one by one.
    ScreenRow Blank;
    Blank.fill(Cell{' ', Attribute});
    static_assert(std::is_trivially_copyable_v<Cell>);
    const auto First = static_cast<std::size_t>(Left);
    const auto Width = static_cast<std::size_t>(Right - Left + 1) * sizeof(Cell);
    for (int Row = Top; Left <= Right && Row <= Bottom; ++Row) std::memcpy(&MutableRow(Screen, Row)[First], &Blank[First], Width);
    ++Screen.Generation;
}

void WriteCharacterAndAttribute(PcScreen& Screen, std::uint8_t Byte, std::uint8_t Attribute, int Count) {
    int Offset = Screen.CursorRow * ScreenColumns + Screen.CursorColumn;
    for (; Count > 0 && Offset < ScreenRows * ScreenColumns; --Count, ++Offset)
        MutableRow(Screen, Offset / ScreenColumns)[static_cast<std::size_t>(Offset % ScreenColumns)] =
            Cell{Byte, Attribute};
    ++Screen.Generation;
}

}  // namespace orvex::platform

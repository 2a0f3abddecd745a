// The screen model's teletype and video functions against a plain model of the same rules kept
// here: a 25 x 80 array scrolled by copying rows. After every operation both must hold the same
// cells and cursor, and the cursor must stay on the screen (row 0-24, column 0-80).
//
// Input: records of an operation byte and its arguments: teletype of one byte, teletype of a run
// of bytes, video function 2 (set cursor), 3 (read cursor), 7 (blank a window) and 9 (write a
// character and attribute). Positions are signed bytes, so they also fall off the screen.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/PcScreen.h"

namespace {

using namespace orvex::platform;

void Check(bool Holds) {
    if (!Holds) std::abort();
}

struct PlainScreen {
    std::array<std::array<Cell, ScreenColumns>, ScreenRows> Cells{};
    int Row = 0;
    int Column = 0;
};

void PlainLineFeed(PlainScreen& Screen) {
    if (Screen.Row < ScreenRows - 1) {
        ++Screen.Row;
        return;
    }
    std::copy(Screen.Cells.begin() + 1, Screen.Cells.end(), Screen.Cells.begin());
    Screen.Cells.back().fill(Cell{});
}

void PlainStore(PlainScreen& Screen, std::uint8_t Byte) {
    if (Screen.Column == ScreenColumns) {
        Screen.Column = 0;
        PlainLineFeed(Screen);
    }
    Screen.Cells[Screen.Row][Screen.Column].Byte = Byte;
    if (++Screen.Column == ScreenColumns) {
        Screen.Column = 0;
        PlainLineFeed(Screen);
    }
}

void PlainTeletype(PlainScreen& Screen, std::uint8_t Byte) {
    switch (Byte) {
    case 7: break;
    case 8: Screen.Column = std::max(Screen.Column - 1, 0); break;
    case 9:
        do PlainStore(Screen, ' ');
        while (Screen.Column % 8 != 0);
        break;
    case 10: PlainLineFeed(Screen); break;
    case 13: Screen.Column = 0; break;
    default: PlainStore(Screen, Byte);
    }
}

void CheckSame(const PcScreen& Screen, const PlainScreen& Plain) {
    Check(Screen.CursorRow == Plain.Row && Screen.CursorColumn == Plain.Column);
    Check(Screen.CursorRow >= 0 && Screen.CursorRow < ScreenRows);
    Check(Screen.CursorColumn >= 0 && Screen.CursorColumn <= ScreenColumns);
    for (int Row = 0; Row < ScreenRows; ++Row) Check(RowAt(Screen, Row) == Plain.Cells[Row]);
}

struct Reader {
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t At = 0;
    std::uint8_t Byte() { return At < Size ? Data[At++] : 0; }
    int Signed() { return static_cast<std::int8_t>(Byte()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    PcScreen Screen;
    ResetScreen(Screen);
    PlainScreen Plain;
    Reader In{Data, Size};
    while (In.At < In.Size) {
        switch (In.Byte() % 6) {
        case 0: {
            const std::uint8_t Byte = In.Byte();
            Check(TeletypeByte(Screen, Byte) == (Byte == 7));
            PlainTeletype(Plain, Byte);
            break;
        }
        case 1: {
            const std::size_t Count = std::min<std::size_t>(In.Byte(), In.Size - In.At);
            const std::string_view Bytes(reinterpret_cast<const char*>(In.Data + In.At), Count);
            In.At += Count;
            Check(TeletypeText(Screen, Bytes) == std::count(Bytes.begin(), Bytes.end(), '\a'));
            for (char Byte : Bytes) PlainTeletype(Plain, static_cast<std::uint8_t>(Byte));
            break;
        }
        case 2: {
            const int Row = In.Signed();
            const int Column = In.Signed();
            SetCursorPosition(Screen, Row, Column);
            Plain.Row = std::clamp(Row, 0, ScreenRows - 1);
            Plain.Column = std::clamp(Column, 0, ScreenColumns);
            break;
        }
        case 3:
            Check(CursorPosition(Screen) == Plain.Row * 256 + Plain.Column);
            break;
        case 4: {
            const std::uint8_t Attribute = In.Byte();
            const int Top = In.Signed(), Left = In.Signed(), Bottom = In.Signed(), Right = In.Signed();
            BlankWindow(Screen, Attribute, Top, Left, Bottom, Right);
            for (int Row = std::max(Top, 0); Row <= std::min(Bottom, ScreenRows - 1); ++Row)
                for (int Column = std::max(Left, 0); Column <= std::min(Right, ScreenColumns - 1); ++Column)
                    Plain.Cells[Row][Column] = Cell{' ', Attribute};
            break;
        }
        case 5: {
            const std::uint8_t Byte = In.Byte();
            const std::uint8_t Attribute = In.Byte();
            const int High = In.Byte();
            const int Count = static_cast<std::int16_t>(High << 8 | In.Byte()) % 2500;
            WriteCharacterAndAttribute(Screen, Byte, Attribute, Count);
            for (int Offset = Plain.Row * ScreenColumns + Plain.Column, Left = Count;
                 Left > 0 && Offset < ScreenRows * ScreenColumns; --Left, ++Offset)
                Plain.Cells[Offset / ScreenColumns][Offset % ScreenColumns] = Cell{Byte, Attribute};
            break;
        }
        }
        CheckSame(Screen, Plain);
    }
    return 0;
}

// The screen control primitives, each one or two video calls.
#include "screen/ScreenControl.h"

#include "screen/VideoCall.h"

namespace orvex {
namespace {
// The function numbers the video gateway dispatches on; 7 blanks a window only when its AL
// argument is 0, which every call here passes.
constexpr int SetCursorFunction = 2;
constexpr int ReadCursorFunction = 3;
constexpr int ScrollDownFunction = 7;
constexpr int WriteCharacterFunction = 9;

// A cursor position is one number, row * 256 + column.
constexpr int RowOf(int Position) { return Position / 256; }
// The column is what is left after the row's multiples of 256: a position of 1292 (5 * 256 + 12)
// gives row 5 and column 12.
constexpr int ColumnOf(int Position) { return Position - 256 * RowOf(Position); }
}  // namespace

std::uint16_t GetCursor() { return VideoCall(ReadCursorFunction, 0, 0, 0, 0, 0, 0, 0); }

void Locate(int Row, int Column) { VideoCall(SetCursorFunction, 0, 0, 0, 0, 0, Row, Column); }

void HomeCursor() { Locate(0, 0); }

void ClearScreen() {
    // A line count of 0 in AL blanks the whole window from row 0, column 0 to the last row and
    // column in the attribute passed as BH.
    VideoCall(ScrollDownFunction, 0, BlankAttribute, 0, 0, 0, LastRow, LastColumn);
    HomeCursor();
}

void CursorUp() {
    const int Position = GetCursor();
    // The position is read first, so the cursor keeps its column and only the row changes.
    Locate(RowOf(Position) - 1, ColumnOf(Position));
}

void CursorRight() {
    const int Position = GetCursor();
    Locate(RowOf(Position), ColumnOf(Position) + 1);
}

void ClearBelow() {
    // The window starts the row after the cursor row and takes every column through the last row.
    VideoCall(ScrollDownFunction, 0, BlankAttribute, 0, RowOf(GetCursor()) + 1, 0, LastRow, LastColumn);
}

void WriteAttributed(std::uint8_t Attribute, std::string_view Text) {
    for (char Character : Text) {
        // The count of 1 goes in the CH argument, which the gateway takes as CX; the write leaves
        // the cursor where it was, so CursorRight steps it on.
        VideoCall(WriteCharacterFunction, static_cast<std::uint8_t>(Character), 0, Attribute, 1, 0, 0, 0);
        CursorRight();
    }
}

void WriteReverse(std::string_view Text) { WriteAttributed(ReverseAttribute, Text); }

}  // namespace orvex

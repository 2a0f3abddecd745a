// The screen control primitives, each one or two video calls.
#include "screen/ScreenControl.h"

#include "screen/VideoCall.h"

namespace orvex {
namespace {
constexpr int SetCursorFunction = 2;
constexpr int ReadCursorFunction = 3;
constexpr int ScrollDownFunction = 7;
constexpr int WriteCharacterFunction = 9;
constexpr int BlankAttribute = 7;
constexpr int ReverseAttribute = 0x70;
}  // namespace

std::uint16_t GetCursor() { return VideoCall(ReadCursorFunction, 0, 0, 0, 0, 0, 0, 0); }

void Locate(int Row, int Column) { VideoCall(SetCursorFunction, 0, 0, 0, 0, 0, Row, Column); }

void HomeCursor() { Locate(0, 0); }

void ClearScreen() {
    VideoCall(ScrollDownFunction, 0, BlankAttribute, 0, 0, 0, 24, 79);
    HomeCursor();
}

void CursorUp() {
    const int Position = GetCursor();
    const int Row = Position / 256;
    Locate(Row - 1, Position - 256 * Row);
}

void CursorRight() {
    const int Position = GetCursor();
    const int Row = Position / 256;
    Locate(Row, Position - 256 * Row + 1);
}

void ClearBelow() {
    const int Row = GetCursor() / 256;
    VideoCall(ScrollDownFunction, 0, BlankAttribute, 0, Row + 1, 0, 24, 79);
}

void WriteAttributed(std::uint8_t Attribute, std::string_view Text) {
    for (char Character : Text) {
        VideoCall(WriteCharacterFunction, static_cast<std::uint8_t>(Character), 0, Attribute, 1, 0, 0, 0);
        CursorRight();
    }
}

void WriteReverse(std::string_view Text) { WriteAttributed(ReverseAttribute, Text); }

}  // namespace orvex

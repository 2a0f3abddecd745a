// Cursor positioning, blanking and attribute text on the 80 x 25 screen, through the video
// gateway. They share the cursor with console text and leave the print column alone.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvex {

// Row * 256 + column.
std::uint16_t GetCursor();
void Locate(int Row, int Column);
void HomeCursor();
// Blanks all 25 rows in attribute 7, then homes the cursor.
void ClearScreen();
void CursorUp();
void CursorRight();
// Blanks the rows below the cursor row; nothing on row 24; the cursor stays.
void ClearBelow();
// Each character at the cursor in the attribute, the cursor one column on after each; no
// control character is interpreted and nothing wraps.
void WriteAttributed(std::uint8_t Attribute, std::string_view Text);
void WriteReverse(std::string_view Text);

}  // namespace orvex

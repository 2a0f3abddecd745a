// Cursor positioning, blanking and attribute text on the 80 x 25 screen, through the video
// gateway. They share the cursor with console text and leave the print column alone.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/PcScreen.h"

namespace orvex {

// The 80 x 25 screen of display page 0, rows and columns counted from 0, and its two attributes.
constexpr int LastRow = platform::ScreenRows - 1;
constexpr int LastColumn = platform::ScreenColumns - 1;
constexpr std::uint8_t BlankAttribute = platform::NormalAttribute;     // every blanked area
constexpr std::uint8_t ReverseAttribute = platform::ReverseAttribute;  // the title bar, the legend's keys

// Row * 256 + column.
std::uint16_t GetCursor();
void Locate(int Row, int Column);
void HomeCursor();
// Blanks every row in BlankAttribute, then homes the cursor.
void ClearScreen();
void CursorUp();
void CursorRight();
// Blanks the rows below the cursor row; nothing on the last row; the cursor stays.
void ClearBelow();
// Each character at the cursor in the attribute, the cursor one column on after each; no
// control character is interpreted and nothing wraps.
void WriteAttributed(std::uint8_t Attribute, std::string_view Text);
void WriteReverse(std::string_view Text);

}  // namespace orvex

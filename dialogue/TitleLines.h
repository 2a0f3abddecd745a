// The reverse-video top row: the title bar over the menu and the legend over section output.
#pragma once

namespace orvex {

// Under the title bar or the legend on the top row one row stays blank; text goes on from here.
constexpr int FirstTextRow = 2;

// Clears the screen, fills row 0 with the 80-character title in reverse video and ends two lines,
// so text goes on at row 2, column 0.
void DrawTitleBar();
// Clears the screen and names the help file and the keys P and Q on row 0; the cursor is left
// at row 2, column 0.
void DrawOutputLegend();
// Without screen control: the legend as plain lines below what the screen shows.
void WritePlainLegend();
// Blanks the text rows under the legend; the cursor is left at the start of the blank row above them.
void ClearTextRows();

}  // namespace orvex

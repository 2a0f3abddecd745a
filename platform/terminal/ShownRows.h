// Which rows of the PC screen a terminal shows. One of 25 rows or more shows all 25; one of
// exactly 24 rows (and 80 columns or more) shows all but the least needed row, so the cursor,
// every prompt and every status line stay in view; a smaller one shows the top rows that fit
// above its notice.
#pragma once

#include "platform/PcScreen.h"

namespace orvex::platform {

// The terminal rows that show all the user needs of the screen.
constexpr int FullHomeRows = ScreenRows - 1;

// The model row left out on a terminal of 24 rows, never the cursor row:
// - row 24 while it shows nothing: the top 24 rows hold all there is;
// - else row 1 when it shows nothing under a title bar or legend (reverse video on row 0): the
//   top line keeps its place, and the rows below move up one;
// - else row 0 (the oldest line of scrolled text, or a title bar with text under it), as a
//   terminal of 24 rows scrolls it away; row 24 when the cursor stands on row 0.
int RowGivingWay(const PcScreen& Screen);

// The model row on terminal row TerminalRow when the row GivingWay is left out (-1: none is).
constexpr int ModelRowShownAt(int TerminalRow, int GivingWay) {
    return GivingWay >= 0 && TerminalRow >= GivingWay ? TerminalRow + 1 : TerminalRow;
}

}  // namespace orvex::platform

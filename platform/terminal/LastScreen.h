// The program's last screen as plain text, printed after the terminal is given back when the
// drawing used the terminal's alternate screen, so that it stays above the shell prompt.
#pragma once

#include <string>

#include "platform/PcScreen.h"
#include "platform/terminal/CellGlyphs.h"

namespace orvex::platform {

// One past the last cell of the row that shows something (a reverse blank does); 0 for a row
// that shows nothing.
int ShownWidth(const ScreenRow& Row);

// The lower of the last row that shows anything and the cursor row.
int LastScreenRow(const PcScreen& Screen);

// Rows 0 to the last non-blank row or the cursor row, whichever is lower, each without its
// trailing blanks and ended by CR LF, except a blank last row: the shell's prompt then starts on
// that row, else on the line after the last text. Cells show
// as their glyphs; reverse cells are framed by SGR 7 and SGR 0, the only escape sequences in the
// text.
std::string LastScreenText(const PcScreen& Screen, const GlyphTable& Glyphs);

}  // namespace orvex::platform

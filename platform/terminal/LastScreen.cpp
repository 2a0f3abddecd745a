// The last screen as text for the shell's scrollback.
#include "platform/terminal/LastScreen.h"

namespace orvex::platform {
namespace {

// A cell that shows nothing: a blank (or a byte that looks like one) in normal video.
bool ShowsBlank(const Cell& Each) {
    return !ShowsReversed(Each.Attribute) && (Each.Byte == ' ' || Each.Byte == 0 || Each.Byte == 0xFF);
}

}  // namespace

int ShownWidth(const ScreenRow& Row) {
    int Width = ScreenColumns;
    while (Width > 0 && ShowsBlank(Row[static_cast<std::size_t>(Width - 1)])) --Width;
    return Width;
}

int LastScreenRow(const PcScreen& Screen) {
    for (int Row = ScreenRows - 1; Row > Screen.CursorRow; --Row)
        if (ShownWidth(RowAt(Screen, Row)) > 0) return Row;
    return Screen.CursorRow;
}

std::string LastScreenText(const PcScreen& Screen, const GlyphTable& Glyphs) {
    const int LastRow = LastScreenRow(Screen);
    std::string Text;
    Text.reserve(static_cast<std::size_t>(LastRow + 1) * (ScreenColumns + 8));
    for (int Row = 0; Row <= LastRow; ++Row) {
        const ScreenRow& Cells = RowAt(Screen, Row);
        bool Reversed = false;
        for (int Column = 0, Width = ShownWidth(Cells); Column < Width; ++Column) {
            const Cell& Each = Cells[static_cast<std::size_t>(Column)];
            if (ShowsReversed(Each.Attribute) != Reversed) {
                Reversed = !Reversed;
                Text += Reversed ? "\x1b[7m" : "\x1b[0m";
            }
            AppendCellGlyph(Text, Glyphs, Each);
        }
        if (Reversed) Text += "\x1b[0m";
        // A blank last row is where the cursor stands: the prompt takes that row, as on the PC.
        if (Row < LastRow || ShownWidth(Cells) > 0) Text += "\r\n";
    }
    return Text;
}

}  // namespace orvex::platform

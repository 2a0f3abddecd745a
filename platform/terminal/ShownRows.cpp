// The row that gives way on a terminal of 24 rows.
#include "platform/terminal/ShownRows.h"

#include <algorithm>

#include "platform/terminal/CellGlyphs.h"
#include "platform/terminal/LastScreen.h"

namespace orvex::platform {
namespace {

constexpr int BottomRow = ScreenRows - 1;

bool ShowsNothing(const PcScreen& Screen, int Row) { return ShownWidth(RowAt(Screen, Row)) == 0; }

// The viewer writes reverse video only in its title bar and its output legend.
bool HoldsTopLine(const PcScreen& Screen) {
    const ScreenRow& Top = RowAt(Screen, 0);
    return std::any_of(Top.begin(), Top.end(), [](const Cell& Each) { return ShowsReversed(Each.Attribute); });
}

}  // namespace

int RowGivingWay(const PcScreen& Screen) {
    const int Cursor = Screen.CursorRow;
    if (Cursor != BottomRow && ShowsNothing(Screen, BottomRow)) return BottomRow;
    if (Cursor != 1 && HoldsTopLine(Screen) && ShowsNothing(Screen, 1)) return 1;
    return Cursor == 0 ? BottomRow : 0;
}

}  // namespace orvex::platform

// The row that gives way on a terminal of 24 rows, on screens such as the programs show.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/PcScreen.h"
#include "platform/terminal/ShownRows.h"

namespace orvex::platform {
namespace {

// Rows from First to Last hold text; the cursor is put last.
void TextRows(PcScreen& Screen, int First, int Last) {
    for (int Row = First; Row <= Last; ++Row) {
        SetCursorPosition(Screen, Row, 0);
        TeletypeText(Screen, "line " + std::to_string(Row));
    }
}

void ReverseBlanks(PcScreen& Screen, int Row) {
    SetCursorPosition(Screen, Row, 0);
    WriteCharacterAndAttribute(Screen, ' ', ReverseAttribute, ScreenColumns);
}

struct GivingWayCase {
    const char* Name;
    std::function<void(PcScreen&)> Draw;  // leaves the cursor where the program would
    int GivingWay;
};

class RowGivingWayTest : public testing::TestWithParam<GivingWayCase> {};

TEST_P(RowGivingWayTest, IsTheLeastNeededRowAndNeverTheCursorRow) {
    PcScreen Screen;
    ResetScreen(Screen);
    GetParam().Draw(Screen);
    const int GivingWay = RowGivingWay(Screen);
    EXPECT_EQ(GivingWay, GetParam().GivingWay);

    // The 24 terminal rows show every other model row once, in order, the cursor row among them.
    std::vector<int> Shown;
    for (int Row = 0; Row < FullHomeRows; ++Row) Shown.push_back(ModelRowShownAt(Row, GivingWay));
    std::vector<int> Expected;
    for (int Row = 0; Row < ScreenRows; ++Row)
        if (Row != GivingWay) Expected.push_back(Row);
    EXPECT_EQ(Shown, Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RowGivingWayTest,
    testing::Values(
        GivingWayCase{"BlankScreen", [](PcScreen&) {}, 24},
        // The menu: the title bar, a blank row, the text and the prompt well above the bottom.
        GivingWayCase{"MenuAboveTheBottomRow",
                      [](PcScreen& Screen) {
                          ReverseBlanks(Screen, 0);
                          TextRows(Screen, 2, 10);
                      },
                      24},
        // A long menu whose prompt reached row 24 without scrolling: the blank row under the
        // title bar gives way, and the title bar stays.
        GivingWayCase{"PromptOnTheBottomRowUnderATitleBar",
                      [](PcScreen& Screen) {
                          ReverseBlanks(Screen, 0);
                          TextRows(Screen, 2, 24);
                      },
                      1},
        // "[MORE]" on the bottom row, under the legend: the legend keeps its place.
        GivingWayCase{"MoreOnTheBottomRowUnderTheLegend",
                      [](PcScreen& Screen) {
                          ReverseBlanks(Screen, 0);
                          TextRows(Screen, 2, 23);
                          SetCursorPosition(Screen, 24, 0);
                          TeletypeText(Screen, "[MORE]");
                      },
                      1},
        // The bottom row is in use though the cursor stands higher.
        GivingWayCase{"TextOnTheBottomRowCursorAbove",
                      [](PcScreen& Screen) {
                          TextRows(Screen, 24, 24);
                          ReverseBlanks(Screen, 0);
                          TextRows(Screen, 2, 10);
                      },
                      1},
        // Scrolled text: the oldest line goes, as on a terminal of 24 rows; a blank line of the
        // text under it keeps its place.
        GivingWayCase{"ScrolledTextCursorOnABlankBottomRow",
                      [](PcScreen& Screen) {
                          TextRows(Screen, 0, 0);
                          TextRows(Screen, 2, 23);
                          SetCursorPosition(Screen, 24, 0);
                      },
                      0},
        // A title bar with text right under it, and a blank row under it that holds the cursor:
        // the title bar goes.
        GivingWayCase{"TitleBarWithTextUnderIt",
                      [](PcScreen& Screen) {
                          ReverseBlanks(Screen, 0);
                          TextRows(Screen, 1, 24);
                      },
                      0},
        GivingWayCase{"CursorOnTheBlankRowUnderTheTitleBar",
                      [](PcScreen& Screen) {
                          ReverseBlanks(Screen, 0);
                          TextRows(Screen, 24, 24);
                          SetCursorPosition(Screen, 1, 0);
                      },
                      0},
        GivingWayCase{"EveryRowFullCursorOnTheTopRow",
                      [](PcScreen& Screen) {
                          TextRows(Screen, 0, 24);
                          SetCursorPosition(Screen, 0, 3);
                      },
                      24}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace orvex::platform

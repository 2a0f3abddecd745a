// Screen control primitives over the video gateway, seen on the headless screen.
#include <gtest/gtest.h>

#include "platform/headless/HeadlessHost.h"
#include "screen/ScreenControl.h"
#include "screen/VideoCall.h"
#include "textio/Termination.h"
#include "textio/TextOutput.h"

namespace orvex {
namespace {

using platform::CellAt;
using platform::Machine;

// The fixture fills all 25 rows of 80 columns with 'x' in attribute 0x70, so any cell that is
// blanked to the default Cell stands out from one left alone.
class ScreenControlTest : public testing::Test {
protected:
    void SetUp() override {
        platform::StartHeadless();
        StartServices();
        // A screen full of text, so blanking shows.
        for (int Row = 0; Row < 25; ++Row) {
            Locate(Row, 0);
            WriteAttributed(0x70, std::string(80, 'x'));
        }
    }
};

TEST_F(ScreenControlTest, GetCursorIsRowTimes256PlusColumn) {
    Locate(5, 10);
    // GetCursor packs the position as row times 256 plus column: 5 * 256 + 10 = 1290.
    EXPECT_EQ(GetCursor(), 1290);
}

TEST_F(ScreenControlTest, ClearScreenBlanksInAttribute7AndHomes) {
    ClearScreen();
    for (int Row = 0; Row < 25; ++Row)
        for (int Column = 0; Column < 80; ++Column) ASSERT_EQ(CellAt(Machine.Screen, Row, Column), platform::Cell{});
    EXPECT_EQ(GetCursor(), 0);
}

TEST_F(ScreenControlTest, ClearBelowKeepsTheCursorRow) {
    Locate(0, 7);
    // Only the rows after the cursor row are blanked; row 0 keeps its text even right of column 7,
    // and the cursor does not move.
    ClearBelow();
    EXPECT_EQ(CellAt(Machine.Screen, 0, 79).Byte, 'x');
    EXPECT_EQ(CellAt(Machine.Screen, 1, 0), platform::Cell{});
    EXPECT_EQ(CellAt(Machine.Screen, 24, 79), platform::Cell{});
    EXPECT_EQ(GetCursor(), 7);
}

TEST_F(ScreenControlTest, ClearBelowOnRow24ChangesNothing) {
    Locate(24, 3);
    // Row 24 has no rows below it, so every cell must stay the same.
    const auto Before = Machine.Screen.Cells;
    ClearBelow();
    EXPECT_EQ(Machine.Screen.Cells, Before);
}

TEST_F(ScreenControlTest, WriteReverseOfAFullRowLeavesColumn80AndALineEndGoesOn) {
    ClearScreen();
    WriteReverse("");
    EXPECT_EQ(GetCursor(), 0);
    WriteReverse(std::string(79, '-') + '\x1b');  // control bytes are not interpreted
    // The 80 cells fill columns 0 to 79, and the cursor rests at column 80 of row 0 instead of
    // wrapping to row 1.
    EXPECT_EQ(GetCursor(), 80);
    EXPECT_EQ(CellAt(Machine.Screen, 0, 79), (platform::Cell{0x1b, 0x70}));
    EXPECT_EQ(CellAt(Machine.Screen, 1, 0), platform::Cell{});
    EndLine();
    // 256 is row 1, column 0.
    EXPECT_EQ(GetCursor(), 256);
}

TEST_F(ScreenControlTest, CursorUpAndRightMoveOneCell) {
    Locate(4, 9);
    CursorUp();
    CursorRight();
    EXPECT_EQ(GetCursor(), 3 * 256 + 10);
}

TEST_F(ScreenControlTest, GatewayIgnoresFunctionsThePcDoesNotUseHere) {
    const auto Before = Machine.Screen.Cells;
    // Each listed function returns 0 and leaves the screen unchanged.
    for (int Function : {0, 1, 4, 5, 6, 8, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(VideoCall(Function, 1, 2, 3, 4, 5, 6, 7), 0);
    EXPECT_EQ(Machine.Screen.Cells, Before);
}

}  // namespace
}  // namespace orvex

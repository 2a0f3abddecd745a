// The title bar and the output legend on the headless screen: which cells are reverse video,
// where the labels stand for names of each length, and where the cursor is left.
#include <gtest/gtest.h>

#include <string>

#include "dialogue/TitleLines.h"
#include "platform/headless/HeadlessHost.h"
#include "screen/ScreenControl.h"
#include "state/BuildConfiguration.h"
#include "state/ViewerState.h"
#include "textio/TextOutput.h"

namespace orvex {
namespace {

using platform::CellAt;
using platform::Machine;
using platform::NormalAttribute;
using platform::ReverseAttribute;

// A fresh machine whose screen is full of text, so that whatever is not cleared shows.
class TitleLinesTest : public testing::Test {
protected:
    void SetUp() override {
        platform::StartHeadless();
        StartRun(GeneralConfiguration);
        for (int Row = 0; Row < platform::ScreenRows; ++Row) {
            Locate(Row, 0);
            WriteAttributed(ReverseAttribute, std::string(platform::ScreenColumns, '#'));
        }
        Locate(13, 40);
    }

    // Expects the columns First to Last of a row to hold Text in the attribute.
    static void ExpectCells(int Row, int First, const std::string& Text, std::uint8_t Attribute) {
        for (int Offset = 0; Offset < static_cast<int>(Text.size()); ++Offset) {
            const auto Cell = CellAt(Machine.Screen, Row, First + Offset);
            EXPECT_EQ(Cell.Byte, static_cast<std::uint8_t>(Text[Offset])) << "row " << Row << " column " << First + Offset;
            EXPECT_EQ(Cell.Attribute, Attribute) << "row " << Row << " column " << First + Offset;
        }
    }

    static void ExpectBlankRows(int First, int Last) {
        for (int Row = First; Row <= Last; ++Row)
            ExpectCells(Row, 0, std::string(platform::ScreenColumns, ' '), NormalAttribute);
    }
};

TEST_F(TitleLinesTest, TitleBarFillsRowZeroAndTextGoesOnAtRowTwo) {
    DrawTitleBar();
    const std::string Title = std::string(Build().ProgramTitleName) + std::string(Build().EditionText) +
                              std::string(Build().VersionText) + std::string(Build().NoticeText);
    ASSERT_EQ(Title.size(), 80u);
    ExpectCells(0, 0, Title, ReverseAttribute);
    ExpectBlankRows(1, 24);
    // The next character printed lands at row 2, column 0, in the normal attribute.
    WriteText("x");
    ExpectCells(2, 0, "x", NormalAttribute);
    ExpectBlankRows(1, 1);
}

struct LegendCase {
    std::string Name;
    int LastColumn;  // where the row ends: 64 + the length of the name
};

class OutputLegend : public TitleLinesTest, public testing::WithParamInterface<LegendCase> {};

TEST_P(OutputLegend, LabelsMoveWithTheLengthOfTheName) {
    const auto& Case = GetParam();
    const int L = static_cast<int>(Case.Name.size());
    State.HelpFileName = Case.Name;
    DrawOutputLegend();

    ExpectCells(0, 0, "  ORVEX Output of " + Case.Name + "  ", ReverseAttribute);
    ExpectCells(0, 20 + L, std::string(15, ' '), NormalAttribute);
    ExpectCells(0, 35 + L, " P ", ReverseAttribute);
    ExpectCells(0, 38 + L, " pauses output    ", NormalAttribute);
    ExpectCells(0, 56 + L, " Q ", ReverseAttribute);
    ExpectCells(0, 59 + L, " quits", NormalAttribute);
    ExpectCells(0, Case.LastColumn, "s", NormalAttribute);
    ExpectCells(0, Case.LastColumn + 1, std::string(79 - Case.LastColumn, ' '), NormalAttribute);
    ExpectBlankRows(1, 24);
    EXPECT_EQ(Machine.Screen.CursorRow, 2);
    EXPECT_EQ(Machine.Screen.CursorColumn, 0);
}

// Ten characters as in KOMBIX.HLP, twelve for a full name, fourteen for the longest name the
// general build can make (a drive, eight characters and ".HLP"), which ends at column 78.
INSTANTIATE_TEST_SUITE_P(Names, OutputLegend,
                         testing::Values(LegendCase{"KOMBIX.HLP", 74}, LegendCase{"FILENAME.HLP", 76},
                                         LegendCase{"B:FILENAME.HLP", 78}),
                         [](const auto& Info) { return "Length" + std::to_string(Info.param.Name.size()); });

}  // namespace
}  // namespace orvex

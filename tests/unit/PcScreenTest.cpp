// The screen model: teletype rules, video functions and the scrolling ring.
#include <gtest/gtest.h>

#include <string>

#include "platform/PcScreen.h"

namespace orvex::platform {
namespace {

// Builds the row's bytes as text and drops trailing blanks; for an all-blank row find_last_not_of
// gives npos, and npos + 1 wraps to 0, so the result is "".
std::string RowText(const PcScreen& Screen, int Row) {
    std::string Text;
    for (const Cell& Each : RowAt(Screen, Row)) Text += static_cast<char>(Each.Byte);
    return Text.substr(0, Text.find_last_not_of(' ') + 1);
}

// One teletype run: where the cursor starts, the bytes sent, and where the cursor must end.
struct TeletypeCase {
    const char* Name;
    int StartRow, StartColumn;
    std::string Bytes;
    int Row, Column;  // cursor afterwards
};

class Teletype : public testing::TestWithParam<TeletypeCase> {};

TEST_P(Teletype, MovesTheCursor) {
    const auto& Case = GetParam();
    PcScreen Screen;
    ResetScreen(Screen);
    SetCursorPosition(Screen, Case.StartRow, Case.StartColumn);
    TeletypeText(Screen, Case.Bytes);
    EXPECT_EQ(Screen.CursorRow, Case.Row);
    EXPECT_EQ(Screen.CursorColumn, Case.Column);
}

// A byte stored at column 79 moves the cursor straight to column 0 of the next row: from (3,78),
// "x" lands at 78 and "y" at 79, leaving (4,0). A cursor set to column 80 wraps before storing, so
// "x" goes to (4,0) and leaves (4,1). A tab goes to the next multiple of 8 strictly ahead, so 3
// gives 8 and 8 gives 16. A line feed on row 24 scrolls and leaves the cursor where it was.
INSTANTIATE_TEST_SUITE_P(
    Rules, Teletype,
    testing::Values(TeletypeCase{"PlainText", 3, 0, "abc", 3, 3},
                    TeletypeCase{"WrapAfterColumn79", 3, 78, "xy", 4, 0},
                    TeletypeCase{"ByteAtColumn80WrapsFirst", 3, 80, "x", 4, 1},
                    TeletypeCase{"BackspaceAtColumn0Stays", 3, 0, "\b", 3, 0},
                    TeletypeCase{"BackspaceFromColumn80", 3, 80, "\b", 3, 79},
                    TeletypeCase{"TabToNextMultipleOf8", 3, 3, "\t", 3, 8},
                    TeletypeCase{"TabAtAMultipleGoesAWholeStop", 3, 8, "\t", 3, 16},
                    TeletypeCase{"LineFeedKeepsTheColumn", 3, 5, "\n", 4, 5},
                    TeletypeCase{"CarriageReturn", 3, 5, "\r", 3, 0},
                    TeletypeCase{"CrLfAfterAFullReverseRow", 0, 80, "\r\n", 1, 0},
                    TeletypeCase{"BellMovesNothing", 3, 5, "\a", 3, 5},
                    TeletypeCase{"LineFeedOnRow24Scrolls", 24, 7, "\n", 24, 7}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Bytes is built with an explicit length of 6 so that the embedded 0x00 is kept. ESC is stored as
// a plain byte, not read as an escape sequence. Only columns 0 to 2 were given the reverse
// attribute, so column 5 keeps the normal one.
TEST(Teletype, StoresBytesUnderTheCursorKeepingTheirAttribute) {
    PcScreen Screen;
    ResetScreen(Screen);
    WriteCharacterAndAttribute(Screen, ' ', ReverseAttribute, 3);
    const std::string Bytes{"\x1b[2J\x00\xff", 6};
    TeletypeText(Screen, Bytes.substr(0, 2));
    EXPECT_EQ(CellAt(Screen, 0, 0), (Cell{0x1b, ReverseAttribute}));
    EXPECT_EQ(CellAt(Screen, 0, 1), (Cell{'[', ReverseAttribute}));
    TeletypeText(Screen, Bytes.substr(2));
    EXPECT_EQ(CellAt(Screen, 0, 4).Byte, 0x00);
    EXPECT_EQ(CellAt(Screen, 0, 5).Byte, 0xff);
    EXPECT_EQ(CellAt(Screen, 0, 5).Attribute, NormalAttribute);
}

// The return value counts the bells, two here. A bell stores nothing, so 'A' lands at column 0.
TEST(Teletype, ReportsBells) {
    PcScreen Screen;
    ResetScreen(Screen);
    EXPECT_EQ(TeletypeText(Screen, "\aA\a"), 2);
    EXPECT_EQ(RowText(Screen, 0), "A");
}

// Each row is labelled by its number, and 'z' goes under the cursor just after "row24". The line
// feed moves "row24z" up to row 23, and the new bottom row is default cells, so the reverse
// attribute is not carried into it.
TEST(Teletype, ScrollOnRow24MovesEveryRowUpAndBlanksTheBottom) {
    PcScreen Screen;
    ResetScreen(Screen);
    for (int Row = 0; Row < ScreenRows; ++Row) {
        SetCursorPosition(Screen, Row, 0);
        TeletypeText(Screen, "row" + std::to_string(Row));
    }
    WriteCharacterAndAttribute(Screen, 'z', ReverseAttribute, 1);  // row 24 keeps its attribute
    TeletypeText(Screen, "\n");
    EXPECT_EQ(RowText(Screen, 0), "row1");
    EXPECT_EQ(RowText(Screen, 23), "row24z");
    EXPECT_EQ(RowText(Screen, 24), "");
    for (int Column = 0; Column < ScreenColumns; ++Column)
        EXPECT_EQ(CellAt(Screen, 24, Column), Cell{}) << Column;
}

// The final CRLF leaves the cursor on an empty row 24, so rows 0 to 23 hold the last 24 lines:
// 99999 - 23 = 99976. This many lines scroll the ring round many times.
TEST(Teletype, LongOutputKeepsTheLastScreenful) {
    PcScreen Screen;
    ResetScreen(Screen);
    for (int Line = 0; Line < 100000; ++Line) TeletypeText(Screen, std::to_string(Line) + "\r\n");
    EXPECT_EQ(RowText(Screen, 0), "99976");
    EXPECT_EQ(RowText(Screen, 23), "99999");
    EXPECT_EQ(Screen.CursorRow, 24);
}

TEST(Teletype, EightyCharactersWrapOntoTheNextRow) {
    PcScreen Screen;
    ResetScreen(Screen);
    TeletypeText(Screen, std::string(80, 'x') + "\r\n" + "next");
    EXPECT_EQ(RowText(Screen, 0), std::string(80, 'x'));
    EXPECT_EQ(RowText(Screen, 1), "");
    EXPECT_EQ(RowText(Screen, 2), "next");
}

// A cell keeps the character given with its byte only until something else is stored there: no
// character of a line once shown may show under a later byte.
TEST(Teletype, CellsKeepACharacterOnlyUntilOverwritten) {
    // Each case stores something over at least columns 0 to 2 of row 0.
    const struct {
        const char* Name;
        void (*Overwrite)(PcScreen&);
    } Cases[] = {
        {"teletype text", [](PcScreen& Screen) { TeletypeText(Screen, "abc"); }},
        {"stored characters", [](PcScreen& Screen) { StoreCharacters(Screen, "a\xfe\r"); }},
        {"tab blanks", [](PcScreen& Screen) { TeletypeText(Screen, "\t"); }},
        {"blank window", [](PcScreen& Screen) { BlankWindow(Screen, NormalAttribute, 0, 0, 0, 79); }},
        {"video function 9", [](PcScreen& Screen) { WriteCharacterAndAttribute(Screen, 0xFE, ReverseAttribute, 3); }},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        PcScreen Screen;
        ResetScreen(Screen);
        // The second string gives one character per byte, and a zero means the byte has no
        // character; so the middle cell must hold U'\0'.
        TeletypeText(Screen, "\xfe\xfe\xfe", U"\x201c\0\x20ac");
        EXPECT_EQ(CellAt(Screen, 0, 0).Character, U'\x201c');
        EXPECT_EQ(CellAt(Screen, 0, 1).Character, U'\0');
        EXPECT_EQ(CellAt(Screen, 0, 2).Character, U'\x20ac');
        SetCursorPosition(Screen, 0, 0);
        Case.Overwrite(Screen);
        for (int Column = 0; Column < 3; ++Column) EXPECT_EQ(CellAt(Screen, 0, Column).Character, U'\0') << Column;
    }
    // A row scrolled in is blank, whatever the ring held there before.
    PcScreen Screen;
    ResetScreen(Screen);
    // A character on row 24 is scrolled off the top by 25 line feeds. Every row then shows default
    // cells, so reused ring rows keep nothing of what they held before.
    SetCursorPosition(Screen, 24, 0);
    TeletypeText(Screen, "\xfe", U"\x2026");
    TeletypeText(Screen, std::string(25, '\n'));
    for (int Row = 0; Row < ScreenRows; ++Row) EXPECT_EQ(CellAt(Screen, Row, 0), Cell{}) << Row;
}

TEST(VideoFunctions, CursorPositionIsRowTimes256PlusColumn) {
    PcScreen Screen;
    ResetScreen(Screen);
    SetCursorPosition(Screen, 5, 10);
    // The row goes in the high byte: 5 * 256 + 10 = 1290.
    EXPECT_EQ(CursorPosition(Screen), 1290);
}

TEST(VideoFunctions, BlankWindowFillsOnlyTheWindow) {
    PcScreen Screen;
    ResetScreen(Screen);
    // Fills every cell, all 2000 of them, with a reverse 'x'. The window corners are inclusive:
    // rows 2 to 4, columns 3 to 5.
    WriteCharacterAndAttribute(Screen, 'x', ReverseAttribute, ScreenRows * ScreenColumns);
    BlankWindow(Screen, NormalAttribute, 2, 3, 4, 5);
    EXPECT_EQ(CellAt(Screen, 2, 3), Cell{});
    EXPECT_EQ(CellAt(Screen, 4, 5), Cell{});
    EXPECT_EQ(CellAt(Screen, 1, 3).Byte, 'x');
    EXPECT_EQ(CellAt(Screen, 5, 5).Byte, 'x');
    EXPECT_EQ(CellAt(Screen, 3, 6).Byte, 'x');
    BlankWindow(Screen, NormalAttribute, 25, 0, 24, 79);  // below the last row: nothing
    EXPECT_EQ(CellAt(Screen, 24, 0).Byte, 'x');
}

TEST(VideoFunctions, WriteCharacterRepeatsWithoutMovingTheCursor) {
    PcScreen Screen;
    ResetScreen(Screen);
    SetCursorPosition(Screen, 0, 78);
    // Writes (0,78), (0,79), (1,0) and (1,1), running on past the row's end, while the cursor
    // stays at 0 * 256 + 78.
    WriteCharacterAndAttribute(Screen, '#', ReverseAttribute, 4);
    EXPECT_EQ(CellAt(Screen, 0, 79), (Cell{'#', ReverseAttribute}));
    EXPECT_EQ(CellAt(Screen, 1, 1), (Cell{'#', ReverseAttribute}));
    EXPECT_EQ(CellAt(Screen, 1, 2), Cell{});
    EXPECT_EQ(CursorPosition(Screen), 78);
    SetCursorPosition(Screen, 24, 79);
    // From the last cell only one cell is written; the count does not wrap round to (0,0).
    WriteCharacterAndAttribute(Screen, '#', ReverseAttribute, 10);  // stops at the screen's end
    EXPECT_EQ(CellAt(Screen, 24, 79).Byte, '#');
    EXPECT_EQ(CellAt(Screen, 0, 0), Cell{});
}

}  // namespace
}  // namespace orvex::platform

// Console text goes into the screen model a run of stored bytes at a time; the screen, the
// cursor and the bells must come out exactly as the teletype rules give them byte by byte,
// wherever a run starts and whatever it holds.
#include <gtest/gtest.h>

#include <string>

#include "platform/PcScreen.h"

namespace orvex::platform {
namespace {

struct RunCase {
    const char* Name;
    int Row, Column;  // the cursor before the text
    std::string Text;
};

class TeletypeRuns : public testing::TestWithParam<RunCase> {};

TEST_P(TeletypeRuns, LeaveTheScreenAsByteByByte) {
    const auto& Case = GetParam();
    PcScreen ByRuns, ByBytes;
    for (PcScreen* Screen : {&ByRuns, &ByBytes}) {
        ResetScreen(*Screen);
        // Something to scroll and an attribute to keep, so that both are seen.
        for (int Row = 0; Row < ScreenRows; ++Row) {
            SetCursorPosition(*Screen, Row, 0);
            WriteCharacterAndAttribute(*Screen, static_cast<std::uint8_t>('A' + Row), Row % 3 ? 0x07 : 0x70, 40 + Row);
        }
        SetCursorPosition(*Screen, Case.Row, Case.Column);
    }
    const std::uint64_t Before = ByRuns.Generation;
    const int RunBells = TeletypeText(ByRuns, Case.Text);
    EXPECT_GT(ByRuns.Generation, Before) << "a host would not redraw";
    int ByteBells = 0;
    for (char Byte : Case.Text) ByteBells += TeletypeByte(ByBytes, static_cast<std::uint8_t>(Byte)) ? 1 : 0;

    EXPECT_EQ(RunBells, ByteBells);
    EXPECT_EQ(ByRuns.CursorRow, ByBytes.CursorRow);
    EXPECT_EQ(ByRuns.CursorColumn, ByBytes.CursorColumn);
    for (int Row = 0; Row < ScreenRows; ++Row)
        EXPECT_EQ(RowAt(ByRuns, Row), RowAt(ByBytes, Row)) << "row " << Row;
}

std::string EveryByte() {
    std::string Bytes;
    for (int Byte = 0; Byte < 256; ++Byte) Bytes += static_cast<char>(Byte);
    return Bytes;
}

INSTANTIATE_TEST_SUITE_P(
    PcScreen, TeletypeRuns,
    testing::Values(RunCase{"ShortLine", 3, 0, "a line\r\n"},
                    RunCase{"RunEndingAtColumn79", 3, 70, "0123456789"},
                    RunCase{"RunEndingExactlyAtTheEdge", 3, 75, "edge!\r\n"},
                    RunCase{"RunWrappingTwice", 3, 60, std::string(200, 'w')},
                    RunCase{"RunFromColumn80", 3, 80, "xyz"},
                    RunCase{"RunsScrollingTheBottomRow", 24, 50, std::string(300, 's') + "\r\nend"},
                    RunCase{"ControlsBetweenRuns", 10, 5, "ab\tc\bd\ae\rf\ng\x1b[0m\x00h"},
                    RunCase{"EveryByteValue", 20, 33, EveryByte() + EveryByte()},
                    RunCase{"LongSectionOfLines", 24, 0,
                            [] {
                                std::string Text;
                                for (int Line = 0; Line < 200; ++Line)
                                    Text += std::string(static_cast<std::size_t>(Line * 7 % 130), 'a' + Line % 26) + "\r\n";
                                return Text;
                            }()}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace orvex::platform

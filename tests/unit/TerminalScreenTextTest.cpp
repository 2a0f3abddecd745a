// What the terminal host shows for the model's cells: the glyph table and the last screen
// printed after the terminal is given back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/PcScreen.h"
#include "platform/terminal/CellGlyphs.h"
#include "platform/terminal/LastScreen.h"

namespace orvex::platform {
namespace {

// Both tables are checked over all 256 byte values, so a cell's byte, whatever it holds, never
// reaches the terminal as a control character.
TEST(GlyphTable, NeverHoldsAControlCharacter) {
    for (const bool Utf8 : {true, false}) {
        const GlyphTable Glyphs = MakeGlyphTable(Utf8);
        for (int Byte = 0; Byte < 256; ++Byte) {
            const char32_t Glyph = Glyphs[static_cast<std::size_t>(Byte)];
            EXPECT_FALSE(IsControlOrInvalid(Glyph)) << "byte " << Byte << (Utf8 ? " (UTF-8)" : " (ASCII)");
            // Without UTF-8 each glyph must also lie below 0x7F, so only seven-bit characters go
            // to a terminal that is not in UTF-8.
            if (!Utf8) {
                EXPECT_LT(Glyph, 0x7Fu) << "byte " << Byte;
            }
        }
    }
}

// Sample entries: the null byte shows as a blank, a letter maps to itself in both tables, and a
// box-drawing byte falls back to a hyphen without UTF-8.
TEST(GlyphTable, ShowsCodePage437InUtf8AndPlainStandInsOtherwise) {
    const GlyphTable Utf8 = MakeGlyphTable(true);
    const GlyphTable Ascii = MakeGlyphTable(false);
    EXPECT_EQ(Utf8[0x00], U' ');
    EXPECT_EQ(Utf8[0x1B], U'\u2190');  // an escape byte shows as a left arrow
    EXPECT_EQ(Utf8[0x7F], U'\u2302');
    EXPECT_EQ(Utf8[0xC4], U'\u2500');
    EXPECT_EQ(Utf8['A'], U'A');
    EXPECT_EQ(Ascii[0xC4], U'-');
    EXPECT_EQ(Ascii['A'], U'A');
}

// Draw gets a freshly reset screen; Expected is the whole text LastScreenText must return, line
// ends included.
struct LastScreenCase {
    const char* Name;
    std::function<void(PcScreen&)> Draw;
    std::string Expected;
};

class LastScreen : public testing::TestWithParam<LastScreenCase> {};

// The UTF-8 table is used for every case, so control bytes in the expected text appear as their
// code page 437 glyphs.
TEST_P(LastScreen, PrintsTheRowsInUseAsGlyphs) {
    PcScreen Screen;
    ResetScreen(Screen);
    GetParam().Draw(Screen);
    EXPECT_EQ(LastScreenText(Screen, MakeGlyphTable(true)), GetParam().Expected);
}

// Count pairs of "\r\n"; a count of zero gives an empty string.
std::string RepeatedLineEnds(int Count) {
    std::string Text;
    for (int Each = 0; Each < Count; ++Each) Text += "\r\n";
    return Text;
}

// Writes Text with ReverseAttribute one cell at a time from Row, Column, setting the cursor one
// column further after each byte.
void ReverseAt(PcScreen& Screen, int Row, int Column, const std::string& Text) {
    SetCursorPosition(Screen, Row, Column);
    for (char Byte : Text) {
        WriteCharacterAndAttribute(Screen, static_cast<std::uint8_t>(Byte), ReverseAttribute, 1);
        SetCursorPosition(Screen, Screen.CursorRow, Screen.CursorColumn + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LastScreen,
    testing::Values(
        LastScreenCase{"BlankScreenIsNothing", [](PcScreen&) {}, ""},
        LastScreenCase{"TrailingBlanksAndRowsBelowAreDropped",
                       [](PcScreen& Screen) { TeletypeText(Screen, "one   \r\ntwo"); }, "one\r\ntwo\r\n"},
        LastScreenCase{"BlankRowsDownToTheCursorAreKeptAndThePromptTakesItsRow",
                       [](PcScreen& Screen) {
                           // The cursor left on row 3 keeps the blank rows 1 and 2, so the text is
                           // "top" plus three line ends, with nothing for row 3.
                           TeletypeText(Screen, "top");
                           SetCursorPosition(Screen, 3, 5);
                       },
                       "top" + RepeatedLineEnds(3)},
        LastScreenCase{"TextBelowTheCursorIsKept",
                       [](PcScreen& Screen) {
                           // With text on the bottom row and the cursor back on row 1, the 24 rows
                           // above are printed as empty lines before "last".
                           SetCursorPosition(Screen, 24, 0);
                           TeletypeText(Screen, "last");
                           SetCursorPosition(Screen, 1, 0);
                       },
                       RepeatedLineEnds(24) + "last\r\n"},
        LastScreenCase{"ReverseRunsAreFramedAndReverseBlanksKept",
                       [](PcScreen& Screen) {
                           // The cells end as "ab", reversed "cd", plain "ef" at columns 4 and 5,
                           // and reversed blanks at 6 and 7; each reverse run gets its own opening
                           // and closing sequence.
                           TeletypeText(Screen, "ab");
                           ReverseAt(Screen, 0, 2, "cd");
                           ReverseAt(Screen, 0, 6, "  ");
                           SetCursorPosition(Screen, 0, 4);
                           TeletypeText(Screen, "ef");
                       },
                       "ab\x1b[7mcd\x1b[0mef\x1b[7m  \x1b[0m\r\n"},
        LastScreenCase{"ControlBytesShowAsGlyphs",
                       [](PcScreen& Screen) { TeletypeText(Screen, "\x1b[2J\xC4"); },
                       "\u2190[2J\u2500\r\n"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace orvex::platform

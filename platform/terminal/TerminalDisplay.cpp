// The ncurses side of the terminal host. The model is copied into ncurses' screen row by row,
// skipping rows that equal the copy drawn last time; ncurses then sends only the differences.
// Every cell goes through the glyph table, so no model byte ever reaches the terminal as a
// control code. Each byte's ncurses cell, in either video, is made once when the display opens,
// so a changed row goes to ncurses in one call.
#include "platform/terminal/TerminalDisplay.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Pc.h"
#include "platform/terminal/FramePacing.h"
#include "platform/terminal/LastScreen.h"
#include "platform/terminal/ShownRows.h"
#include "platform/terminal/TerminalClock.h"
#include "platform/terminal/TerminalModes.h"
#include "platform/terminal/TerminalSize.h"
#include "platform/terminal/TerminalOutput.h"
#include "platform/terminal/TerminalSignals.h"

namespace orvex::platform {
namespace {

constexpr std::string_view SizeNotice = "ORVEX needs a terminal of at least 80 x 24";

struct DisplayState {
    SCREEN* Terminal = nullptr;   // the ncurses screen on the output terminal, null when closed
    int Descriptor = -1;          // the output terminal
    bool AlternateScreen = false; // the terminal draws on a screen of its own and restores the old
    bool Paused = false;          // given back while the program is stopped
    bool BellDue = false;         // a bell byte came since the last frame
    bool RedrawAll = false;       // the next frame draws every cell, wherever the terminal stands
    bool ClearPending = false;    // the terminal is cleared by the first frame, which is not drawn yet
    GlyphTable Glyphs{};
    std::array<cchar_t, 256> NormalCells{};   // each byte's glyph in normal video
    std::array<cchar_t, 256> ReverseCells{};  // and in reverse video
    std::array<ScreenRow, ScreenRows> Shown{};  // each terminal row as last drawn
    std::array<bool, ScreenRows> ShownValid{};  // false: the terminal row must be drawn anew
    FramePacer Pacer;
};

DisplayState Display;

// Glyphs the locale does not show one column wide fall back to ASCII, so columns stay aligned.
GlyphTable TerminalGlyphs(bool Utf8) {
    GlyphTable Glyphs = MakeGlyphTable(Utf8);
    if (!Utf8) return Glyphs;
    const GlyphTable Plain = MakeGlyphTable(false);
    for (std::size_t Byte = 0; Byte < Glyphs.size(); ++Byte)
        if (wcwidth(static_cast<wchar_t>(Glyphs[Byte])) != 1) Glyphs[Byte] = Plain[Byte];
    return Glyphs;
}

// The current terminal description has the string capability.
bool Capable(const char* Name) {
    const char* Value = tigetstr(Name);
    return Value != nullptr && Value != reinterpret_cast<char*>(-1);
}

cchar_t MakeCell(char32_t Glyph, bool Reversed) {
    const wchar_t Text[2] = {static_cast<wchar_t>(Glyph), L'\0'};
    const wchar_t Stand[2] = {L'?', L'\0'};
    cchar_t Cell{};
    // A cell that ncurses refused would be empty and end the row early: it shows as "?".
    if (setcchar(&Cell, Text, Reversed ? A_REVERSE : A_NORMAL, 0, nullptr) == ERR)
        setcchar(&Cell, Stand, Reversed ? A_REVERSE : A_NORMAL, 0, nullptr);
    return Cell;
}

void MakeCells() {
    for (std::size_t Byte = 0; Byte < Display.Glyphs.size(); ++Byte) {
        Display.NormalCells[Byte] = MakeCell(Display.Glyphs[Byte], false);
        Display.ReverseCells[Byte] = MakeCell(Display.Glyphs[Byte], true);
    }
}

// Cells go in without moving the cursor, so the bottom right cell never scrolls the terminal.
void PutCells(int Row, int Column, const cchar_t* Cells, int Count) { mvadd_wchnstr(Row, Column, Cells, Count); }

void ForgetShownRows() { Display.ShownValid.fill(false); }

// The first frame clears the terminal and draws the model's rows that are not blank, in one
// update and one write. Until then the blank model counts as shown, so a start-up that reaches
// its first key wait within one frame interval draws once, at that wait, rather than a blank
// frame first.
void NoteBlankScreenShown() {
    Display.Shown.fill(ScreenRow{});
    Display.ShownValid.fill(true);
    Display.ClearPending = true;
    NoteFrameDrawn(Display.Pacer, Machine.Screen.Generation, CoarseClockMs());
}

// ncurses takes the terminal's own size, whatever LINES and COLUMNS say.
void TakeTerminalSize() {
    winsize Size{};
    if (ioctl(Display.Descriptor, TIOCGWINSZ, &Size) == 0 && Size.ws_row > 0 && Size.ws_col > 0)
        resizeterm(Size.ws_row, Size.ws_col);
}

void ApplyResize() {
    TakeTerminalSize();
    erase();
    clearok(curscr, TRUE);
    ForgetShownRows();
}

void DrawNotice(int Row) {
    std::vector<cchar_t> Cells(static_cast<std::size_t>(std::max(COLS, 0)));
    for (std::size_t Column = 0; Column < Cells.size(); ++Column)
        Cells[Column] = Display.ReverseCells[Column < SizeNotice.size() ? static_cast<std::uint8_t>(SizeNotice[Column]) : ' '];
    PutCells(Row, 0, Cells.data(), static_cast<int>(Cells.size()));
}

bool TooSmall() { return LINES < FullHomeRows || COLS < ScreenColumns; }

// The model row that gives way on this terminal, or -1 when none does: only a terminal of
// exactly 24 rows leaves one out; a smaller one shows the top rows.
int RowGivingWayHere(const PcScreen& Screen) {
    return !TooSmall() && LINES == FullHomeRows ? RowGivingWay(Screen) : -1;
}

void DrawFrame() {
    if (TakeResizeRequest() || Display.RedrawAll) ApplyResize();
    Display.RedrawAll = false;
    if (Display.BellDue) beep();
    Display.BellDue = false;
    const int Rows = std::min(ScreenRows, TooSmall() ? LINES - 1 : LINES);
    const int Columns = std::min(ScreenColumns, COLS);
    const PcScreen& Screen = Machine.Screen;
    const int GivingWay = RowGivingWayHere(Screen);
    int CursorRow = -1;
    for (int Row = 0; Row < Rows; ++Row) {
        const int ModelRow = ModelRowShownAt(Row, GivingWay);
        if (ModelRow == Screen.CursorRow) CursorRow = Row;
        const ScreenRow& Cells = RowAt(Screen, ModelRow);
        const auto Index = static_cast<std::size_t>(Row);
        // Only the cells from the first to the last that changed go to ncurses: handing over a
        // cell and comparing it again when the frame goes out cost more than finding the span.
        int First = 0;
        int End = Columns;
        if (Display.ShownValid[Index]) {
            const ScreenRow& Before = Display.Shown[Index];
            while (First < End && Cells[static_cast<std::size_t>(First)] == Before[static_cast<std::size_t>(First)]) ++First;
            while (End > First && Cells[static_cast<std::size_t>(End - 1)] == Before[static_cast<std::size_t>(End - 1)]) --End;
        }
        if (First < End) {
            std::array<cchar_t, ScreenColumns> Line;
            for (int Column = First; Column < End; ++Column) {
                const Cell& Each = Cells[static_cast<std::size_t>(Column)];
                Line[static_cast<std::size_t>(Column)] = ShowsReversed(Each.Attribute) ? Display.ReverseCells[Each.Byte] : Display.NormalCells[Each.Byte];
            }
            PutCells(Row, First, Line.data() + First, End - First);
        }
        Display.Shown[Index] = Cells;
        Display.ShownValid[Index] = true;
    }
    if (TooSmall() && LINES > 0) DrawNotice(LINES - 1);
    if (CursorRow >= 0 && Columns > 0) move(CursorRow, std::min(Screen.CursorColumn, Columns - 1));
    refresh();
    Display.ClearPending = false;
    NoteFrameDrawn(Display.Pacer, Screen.Generation, CoarseClockMs());
}

// The bytes that undo the drawing's settings when the program must end from a signal handler:
// a control sequence cut short is cancelled (CAN), then normal colours, the cursor, the screen.
std::string GiveBackBytes() {
    std::string Bytes = "\x18";
    for (const char* Name : {"sgr0", "cnorm", "rmcup"})
        if (Capable(Name)) Bytes += tigetstr(Name);
    if (!Capable("rmcup")) Bytes += "\r\n";  // the shell's prompt on a line of its own
    return Bytes;
}

}  // namespace

bool OpenDisplay(int OutputDescriptor, bool Utf8, bool KeysAreOurs) {
    Display = DisplayState{};
    Display.Descriptor = OutputDescriptor;
    TakeTerminal(OutputDescriptor, KeysAreOurs);
    Display.Glyphs = TerminalGlyphs(Utf8);
    SizeFromTerminal();
    Display.Terminal = newterm(nullptr, stdout, stdin);
    if (Display.Terminal && !Capable("cup")) {
        // A type that cannot place the cursor (dumb) cannot show the screen: take a common one.
        endwin();
        delscreen(Display.Terminal);
        Display.Terminal = nullptr;
    }
    if (!Display.Terminal) Display.Terminal = newterm("vt100", stdout, stdin);
    if (!Display.Terminal) {
        ReleaseTerminal(OutputDescriptor);
        return false;
    }
    TakeTerminalSize();  // also where ncurses cannot be told to take it from the terminal
    raw();
    noecho();
    nonl();
    // On top of what ncurses set for its drawing, the keys' modes, with the terminal's interrupt,
    // quit and suspend keys kept; ncurses takes them as its own for every return from endwin.
    SetProgramModes(OutputDescriptor);
    def_prog_mode();
    SetGiveBackBytes(OutputDescriptor, GiveBackBytes());
    keypad(stdscr, FALSE);
    typeahead(-1);  // never hold a frame back because keys are waiting
    scrollok(stdscr, FALSE);
    curs_set(1);
    Display.AlternateScreen = Capable("smcup");
    MakeCells();
    // Until its screen has been left and taken up again once, ncurses hands each cursor move to
    // the terminal on its own, a write per row of every frame. Leaving it before anything is
    // drawn lets the first frame take it up again, clear it and draw, and each frame go out in
    // one write.
    endwin();
    NoteBlankScreenShown();
    return true;
}

void CloseDisplay() {
    if (!Display.Terminal) return;
    Display.Paused = false;
    // With an alternate screen the last screen is written on the normal one below: a last frame
    // on the alternate screen would be gone the moment it was drawn.
    if (!Display.AlternateScreen) ShowScreen();
    // Without an alternate screen the last frame stays where it is and ncurses leaves the cursor
    // on the terminal's bottom row: a line end keeps the shell's prompt off the last model row
    // shown when that row is the bottom one and shows something.
    const int BottomRow = ModelRowShownAt(LINES - 1, RowGivingWayHere(Machine.Screen));
    const bool BottomRowUsed = (LINES == ScreenRows || LINES == FullHomeRows) && !TooSmall() &&
                               ShownWidth(RowAt(Machine.Screen, BottomRow)) > 0;
    attrset(A_NORMAL);
    curs_set(1);
    endwin();
    ReleaseTerminal(Display.Descriptor);
    if (Display.AlternateScreen)
        WriteAllBytes(Display.Descriptor, LastScreenText(Machine.Screen, Display.Glyphs));
    else if (BottomRowUsed)
        WriteAllBytes(Display.Descriptor, "\r\n");
    delscreen(Display.Terminal);
    Display.Terminal = nullptr;
}

void ShowScreenIfDue() {
    if (ResizeRequested()) {
        DrawFrame();
        return;
    }
    // A bell counts as a change of the screen, so it rings with the frame it belongs to.
    const std::uint64_t Generation = Machine.Screen.Generation + (Display.BellDue ? 1 : 0);
    // An unchanged screen costs no clock reading.
    if (Display.Pacer.Drawn && Generation == Display.Pacer.DrawnGeneration) return;
    if (FrameDue(Display.Pacer, Generation, CoarseClockMs())) DrawFrame();
}

void ShowScreen() {
    if (ResizeRequested() || Display.BellDue || Display.ClearPending || !Display.Pacer.Drawn ||
        Machine.Screen.Generation != Display.Pacer.DrawnGeneration)
        DrawFrame();
}

void RingTerminalBell() { Display.BellDue = true; }

void PauseDisplay() {
    if (!Display.Terminal || Display.Paused) return;
    endwin();
    GiveBackModes(Display.Descriptor);
    Display.Paused = true;
}

void ResumeDisplay() {
    if (!Display.Terminal) return;
    // Stopped without a pause (SIGSTOP), the terminal may hold the shell's modes and text.
    if (!Display.Paused) ReapplyProgramModes(Display.Descriptor);
    Display.Paused = false;
    Display.RedrawAll = true;
    DrawFrame();
}

}  // namespace orvex::platform

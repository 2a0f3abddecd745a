// Drawing the PC screen on the terminal with its terminfo sequences alone. The display keeps a
// copy of each terminal row as last drawn; a frame sends, for each row that changed, the span
// from its first to its last changed cell, and goes out in one write. Every cell goes through
// the glyph table, so no model byte ever reaches the terminal as a control code.
#include "platform/terminal/TerminalDisplay.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/Pc.h"
#include "platform/terminal/CellGlyphs.h"
#include "platform/terminal/FramePacing.h"
#include "platform/terminal/LastScreen.h"
#include "platform/terminal/ShownRows.h"
#include "platform/terminal/TerminalClock.h"
#include "platform/terminal/TerminalModes.h"
#include "platform/terminal/TerminalOutput.h"
#include "platform/terminal/TerminalSignals.h"

namespace orvex::platform {
namespace {

// The cancel character: a sequence cut short by an interrupted write is ended before more come.
constexpr std::string_view CancelSequence = "\x18";
// Trailing blanks worth erasing to the line end rather than writing one by one.
constexpr int ErasedTailAtLeast = 4;

struct DisplayState {
    bool Open = false;
    int Descriptor = -1;           // the output terminal
    TerminalType Type;             // its sequences
    std::string Notice;            // the size notice, naming the program that runs
    int Lines = 24;                // the terminal's size, as it last told it
    int Columns = 80;
    bool Paused = false;           // given back while the program is stopped
    bool TakeUpDue = true;         // the next frame takes the terminal up (its own screen, the cursor)
    bool ClearDue = true;          // the next frame clears the terminal and draws every row
    bool BellDue = false;          // a bell byte came since the last frame
    bool Reversed = false;         // the terminal writes in reverse video now
    bool WriteCut = false;         // a write was interrupted part way: a sequence may be open
    GlyphTable Glyphs{};
    std::string Frame;  // the frame being built, kept for its capacity
    FramePacer Pacer;
};

DisplayState Display;
// Each terminal row as last drawn. Apart from the display's record, which a run starts afresh:
// the first frame clears the terminal and sets them all.
std::array<ScreenRow, ScreenRows> Shown;

// Glyphs the locale does not show one column wide fall back to ASCII, so columns stay aligned.
GlyphTable TerminalGlyphs(bool Utf8) {
    GlyphTable Glyphs = MakeGlyphTable(Utf8);
    if (!Utf8) return Glyphs;
    const GlyphTable Plain = MakeGlyphTable(false);
    for (std::size_t Byte = 0; Byte < Glyphs.size(); ++Byte)
        if (wcwidth(static_cast<wchar_t>(Glyphs[Byte])) != 1) Glyphs[Byte] = Plain[Byte];
    return Glyphs;
}

// The terminal's own size; what its description says where it tells none.
void TakeTerminalSize() {
    winsize Size{};
    const bool Told = ioctl(Display.Descriptor, TIOCGWINSZ, &Size) == 0 && Size.ws_row > 0 && Size.ws_col > 0;
    Display.Lines = Told ? Size.ws_row : Display.Type.Lines;
    Display.Columns = Told ? Size.ws_col : Display.Type.Columns;
}

bool TooSmall() { return Display.Lines < FullHomeRows || Display.Columns < ScreenColumns; }

// The model row that gives way on this terminal, or -1 when none does: only a terminal of
// exactly 24 rows leaves one out; a smaller one shows the top rows.
int RowGivingWayHere(const PcScreen& Screen) {
    return !TooSmall() && Display.Lines == FullHomeRows ? RowGivingWay(Screen) : -1;
}

// Every write of the drawing goes through here. In the program's flow a pending ending signal
// ends the program between two parts of a write; at its end (Quietly) nothing may end it twice,
// and a write that does not finish is left to the deadline of the ending signal.
void Send(std::string_view Bytes, bool Quietly) {
    if (Bytes.empty()) return;
    Display.WriteCut = true;
    if (Quietly) {
        try {
            WriteOutputBytes(Display.Descriptor, Bytes, [] {});
        } catch (const ProgramEnd&) {
            return;
        }
    } else {
        WriteOutputBytes(Display.Descriptor, Bytes, EndIfSignalled);
    }
    Display.WriteCut = false;
}

void SetReversed(std::string& Out, bool Reversed) {
    if (Reversed == Display.Reversed) return;
    Out += Reversed ? Display.Type.Reverse : Display.Type.Normal;
    Display.Reversed = Reversed;
}

// Cells and rows compared as plain memory, which the compiler does many at a time: a cell is
// four bytes without padding (its byte, its attribute, its kept character).
static_assert(std::has_unique_object_representations_v<Cell>, "a cell has no padding between its fields");
bool SameCell(const Cell& One, const Cell& Other) { return std::memcmp(&One, &Other, sizeof(Cell)) == 0; }
bool SameCells(const ScreenRow& One, const ScreenRow& Other) { return std::memcmp(One.data(), Other.data(), sizeof(ScreenRow)) == 0; }

// A cell that erasing to the line end shows as well: a blank in normal video.
bool ErasedLooksTheSame(const Cell& Each) { return !ShowsReversed(Each.Attribute) && Each.Byte == ' '; }

// The cells of a row from First to End (not included) at terminal row Row. A cell on the
// bottom right of a terminal that wraps at once would scroll it, and is left out.
void AppendSpan(std::string& Out, int Row, const ScreenRow& Cells, int First, int End) {
    if (Display.Type.BottomRightScrolls && Row == Display.Lines - 1 && End == Display.Columns) --End;
    if (First >= End) return;
    int Written = End;
    const bool ReachesLineEnd = End == std::min(ScreenColumns, Display.Columns) && !Display.Type.ClearToLineEnd.empty();
    if (ReachesLineEnd) {
        while (Written > First && ErasedLooksTheSame(Cells[static_cast<std::size_t>(Written - 1)])) --Written;
        if (End - Written < ErasedTailAtLeast) Written = End;
    }
    Out += CursorTo(Display.Type, Row, First);
    for (int Column = First; Column < Written; ++Column) {
        const Cell& Each = Cells[static_cast<std::size_t>(Column)];
        SetReversed(Out, ShowsReversed(Each.Attribute));
        AppendCellGlyph(Out, Display.Glyphs, Each);
    }
    if (Written < End) {
        SetReversed(Out, false);
        Out += Display.Type.ClearToLineEnd;
    }
}

void AppendNotice(std::string& Out) {
    ScreenRow Notice{};
    const int Width = std::min(ScreenColumns, Display.Columns);
    for (int Column = 0; Column < Width; ++Column) {
        const auto Index = static_cast<std::size_t>(Column);
        Notice[Index] = Cell{Index < Display.Notice.size() ? static_cast<std::uint8_t>(Display.Notice[Index]) : std::uint8_t{' '},
                             ReverseAttribute};
    }
    AppendSpan(Out, Display.Lines - 1, Notice, 0, Width);
    // On a terminal wider than the screen the reverse row goes on to its right edge.
    if (Display.Columns > ScreenColumns) {
        SetReversed(Out, true);
        const int Rest = Display.Columns - ScreenColumns - (Display.Type.BottomRightScrolls ? 1 : 0);
        Out.append(static_cast<std::size_t>(std::max(Rest, 0)), ' ');
    }
}

// The first frame, and the frames after a stop and a resize: the terminal cleared, so every
// row as shown is blank.
void AppendClear(std::string& Out) {
    SetReversed(Out, false);
    Out += Display.Type.Clear;
    // A type without a clear sequence has each row blanked on its own.
    for (int Row = 0; Display.Type.Clear.empty() && Row < Display.Lines; ++Row) {
        Out += CursorTo(Display.Type, Row, 0);
        const int Blanks = Display.Columns - (Display.Type.BottomRightScrolls && Row == Display.Lines - 1 ? 1 : 0);
        if (Display.Type.ClearToLineEnd.empty())
            Out.append(static_cast<std::size_t>(std::max(Blanks, 0)), ' ');
        else
            Out += Display.Type.ClearToLineEnd;
    }
    Shown.fill(ScreenRow{});
    if (TooSmall() && Display.Lines > 0) AppendNotice(Out);
}

void DrawFrame() {
    std::string& Out = Display.Frame;
    Out.clear();
    if (TakeResizeRequest()) {
        TakeTerminalSize();
        Display.ClearDue = true;
    }
    if (Display.TakeUpDue) {
        Out += Display.Type.EnterScreen;
        Out += Display.Type.CursorShown;
        Display.TakeUpDue = false;
    }
    if (Display.ClearDue) AppendClear(Out);
    Display.ClearDue = false;
    if (Display.BellDue) Out += Display.Type.Bell;
    Display.BellDue = false;

    const int Rows = std::min(ScreenRows, TooSmall() ? Display.Lines - 1 : Display.Lines);
    const int Columns = std::min(ScreenColumns, Display.Columns);
    const PcScreen& Screen = Machine.Screen;
    const int GivingWay = RowGivingWayHere(Screen);
    int CursorRow = -1;
    for (int Row = 0; Row < Rows; ++Row) {
        const int ModelRow = ModelRowShownAt(Row, GivingWay);
        if (ModelRow == Screen.CursorRow) CursorRow = Row;
        const ScreenRow& Cells = RowAt(Screen, ModelRow);
        ScreenRow& Before = Shown[static_cast<std::size_t>(Row)];
        if (SameCells(Cells, Before)) continue;
        int First = 0;
        int End = Columns;
        while (First < End && SameCell(Cells[static_cast<std::size_t>(First)], Before[static_cast<std::size_t>(First)])) ++First;
        while (End > First && SameCell(Cells[static_cast<std::size_t>(End - 1)], Before[static_cast<std::size_t>(End - 1)])) --End;
        if (First < End) AppendSpan(Out, Row, Cells, First, End);
        Before = Cells;
    }
    SetReversed(Out, false);
    if (CursorRow >= 0 && Columns > 0) Out += CursorTo(Display.Type, CursorRow, std::min(Screen.CursorColumn, Columns - 1));
    Send(Out, false);
    NoteFrameDrawn(Display.Pacer, Screen.Generation, CoarseClockMs());
}

// What gives the terminal back after the last frame: a sequence cut short ended, normal video,
// the cursor shown, and the terminal's own screen back, or, without one, the cursor on the
// bottom row, as a terminal of lines left it.
std::string GiveBackSequences() {
    std::string Out;
    if (Display.WriteCut) Out += CancelSequence;
    if (Display.TakeUpDue) return Out;  // nothing was drawn since the terminal was last given back
    SetReversed(Out, false);
    if (Display.Type.EnterScreen.empty()) Out += CursorTo(Display.Type, Display.Lines - 1, 0);
    Out += Display.Type.CursorShown;
    Out += Display.Type.LeaveScreen;
    return Out;
}

// The bytes that undo the drawing's settings when the program must end from a signal handler.
std::string SignalGiveBackBytes() {
    std::string Bytes(CancelSequence);
    Bytes += Display.Type.Normal;
    Bytes += Display.Type.CursorShown;
    Bytes += Display.Type.LeaveScreen;
    if (Display.Type.LeaveScreen.empty()) Bytes += "\r\n";  // the shell's prompt on a line of its own
    return Bytes;
}

}  // namespace

bool OpenDisplay(int OutputDescriptor, const TerminalType& Type, bool Utf8, bool KeysAreOurs, std::string_view Program) {
    Display = DisplayState{};
    Display.Descriptor = OutputDescriptor;
    Display.Type = Type;
    Display.Notice = std::string(Program) + " needs a terminal of at least 80 x 24";
    if (!TakeTerminal(OutputDescriptor, KeysAreOurs)) return false;
    Display.Glyphs = TerminalGlyphs(Utf8);
    SetProgramModes(OutputDescriptor);
    SetGiveBackBytes(OutputDescriptor, SignalGiveBackBytes());
    TakeTerminalSize();
    Display.Frame.reserve(8192);
    Display.Open = true;
    // The first frame takes the terminal up, clears it and draws the rows that are not blank, in
    // one write. Until then the blank model counts as shown, so a start-up that reaches its first
    // key wait within one frame interval draws once, at that wait, rather than a blank frame first.
    NoteFrameDrawn(Display.Pacer, Machine.Screen.Generation, CoarseClockMs());
    return true;
}

void CloseDisplay() {
    if (!Display.Open) return;
    Display.Open = false;
    Display.Paused = false;
    const bool OwnScreen = !Display.Type.EnterScreen.empty();
    // With a screen of its own the last screen is written on the terminal's screen below: a last
    // frame on its own screen would be gone the moment it was drawn.
    if (!OwnScreen) {
        try {
            ShowScreen();
        } catch (const ProgramEnd&) {
        }
    }
    // Without a screen of its own the last frame stays where it is and the cursor goes to the
    // terminal's bottom row: a line end keeps the shell's prompt off the last model row shown
    // when that row is the bottom one and shows something.
    const int BottomRow = ModelRowShownAt(Display.Lines - 1, RowGivingWayHere(Machine.Screen));
    const bool BottomRowUsed = (Display.Lines == ScreenRows || Display.Lines == FullHomeRows) && !TooSmall() &&
                               ShownWidth(RowAt(Machine.Screen, BottomRow)) > 0;
    Send(GiveBackSequences(), true);
    ReleaseTerminal(Display.Descriptor);
    std::string After;
    if (OwnScreen)
        After = LastScreenText(Machine.Screen, Display.Glyphs);
    else if (BottomRowUsed)
        After = "\r\n";
    // The bell of the last screen rings once it stands, however the program ended.
    if (Display.BellDue) After += Display.Type.Bell;
    Display.BellDue = false;
    Send(After, true);
}

void ShowScreenIfDue() {
    if (ResizeRequested()) {
        DrawFrame();
        return;
    }
    // A bell counts as a change of the screen, so it rings with the frame it belongs to.
    const std::uint64_t Generation = Machine.Screen.Generation + (Display.BellDue ? 1 : 0);
    // An unchanged screen costs no clock reading.
    if (Generation == Display.Pacer.DrawnGeneration) return;
    if (FrameDue(Display.Pacer, Generation, CoarseClockMs())) DrawFrame();
}

void ShowScreen() {
    if (ResizeRequested() || Display.BellDue || Display.ClearDue || Machine.Screen.Generation != Display.Pacer.DrawnGeneration)
        DrawFrame();
}

void RingTerminalBell() { Display.BellDue = true; }

void PauseDisplay() {
    if (!Display.Open || Display.Paused) return;
    Send(GiveBackSequences(), true);
    GiveBackModes(Display.Descriptor);
    Display.TakeUpDue = true;
    Display.Paused = true;
}

void ResumeDisplay() {
    if (!Display.Open) return;
    // The shell had the terminal in its own modes while the program was stopped, and may have
    // left its text on the screen (also after SIGSTOP, which comes without a pause).
    ReapplyProgramModes(Display.Descriptor);
    Display.Paused = false;
    TakeTerminalSize();
    Display.ClearDue = true;
    DrawFrame();
}

}  // namespace orvex::platform

// The machine record and the console, keyboard, video and printer services over it.
#include "platform/Pc.h"

#include <csignal>
#include <stdexcept>
#include <string>

namespace orvex::platform {

// The one machine record all the services share; StartMachine resets it at the start of each run.
Pc Machine;

namespace {
// Set from a signal handler, hence volatile sig_atomic_t; 0 means no signal, otherwise it holds
// the first signal that came, since NoteSignal never overwrites it.
volatile std::sig_atomic_t PendingSignal = 0;
constexpr std::uint8_t BreakKey = 3;  // Ctrl-C
}

void EndProgram(int Status) { throw ProgramEnd{Status}; }

void StartMachine(const Host& Hooks, std::string CommandTail, std::string FileDirectory) {
    if (!Hooks.WaitForKey || !Hooks.PrinterBytes)
        throw std::logic_error("a host must give keys and take printer bytes (WaitForKey, PrinterBytes)");
    // Only the address is kept, so the Host given must stay alive for as long as services are
    // called.
    Machine.Hooks = &Hooks;
    ResetScreen(Machine.Screen);
    Machine.TypeAhead.clear();
    Machine.CommandTail = std::move(CommandTail);
    Machine.FileDirectory = std::move(FileDirectory);
    Machine.ChosenDirectory.clear();
    Machine.Fault.reset();
    Machine.ReadingLine = false;
    // Cleared so that a signal left over from an earlier run cannot end this one.
    PendingSignal = 0;
}

namespace {
// The installed host; a service called before any was installed is a fault of the program.
const Host& InstalledHost() {
    if (!Machine.Hooks) throw std::logic_error("a PC service was called before a host was installed (StartMachine)");
    return *Machine.Hooks;
}
}  // namespace

void ChooseFileDirectory(std::string_view Directory) { Machine.ChosenDirectory = Directory; }

namespace {
// Directory and entry joined by one "/" (none when the directory already ends in one).
std::string Joined(std::string_view Directory, std::string_view Entry) {
    std::string Path(Directory);
    if (!Path.empty() && Path.back() != '/') Path += '/';
    return Path + std::string(Entry);
}
}  // namespace

// A chosen directory that starts with "/" is taken as it stands, and so is any chosen directory
// when FileDirectory is "."; otherwise the two are joined, e.g. FileDirectory "help" and chosen
// "doc" give "help/doc".
std::string LookupDirectory() {
    const std::string& Chosen = Machine.ChosenDirectory;
    if (Chosen.empty()) return Machine.FileDirectory;
    if (Chosen.front() == '/' || Machine.FileDirectory == ".") return Chosen;
    return Joined(Machine.FileDirectory, Chosen);
}

std::string ShownPath(std::string_view Entry) {
    return Machine.ChosenDirectory.empty() ? std::string(Entry) : Joined(Machine.ChosenDirectory, Entry);
}

std::string ProgramName(std::string_view Invoked, std::string_view Otherwise) {
    const auto Slash = Invoked.rfind('/');
    // "/usr/bin/hlp" gives "hlp"; "tools/" leaves an empty last part, so Otherwise is returned.
    const std::string_view Last = Slash == std::string_view::npos ? Invoked : Invoked.substr(Slash + 1);
    return std::string(Last.empty() ? Otherwise : Last);
}

void NoteFault(FaultNotice Notice) { Machine.Fault = std::move(Notice); }

std::string MakeCommandTail(int ArgumentCount, const char* const* Arguments) {
    std::string Tail;
    for (int Index = 1; Index < ArgumentCount; ++Index) {
        if (Index > 1) Tail += ' ';
        Tail += Arguments[Index];
    }
    // For the arguments " a" and "b " the joined tail is " a b ", which becomes "a b "; a tail of
    // blanks only becomes empty.
    const auto First = Tail.find_first_not_of(' ');
    return First == std::string::npos ? std::string{} : Tail.substr(First);
}

void NoteSignal(int Signal) {
    if (PendingSignal == 0) PendingSignal = Signal;
}

void EndIfSignalled() {
    const int Signal = PendingSignal;
    if (Signal == 0) return;
    // A SIGINT during line input takes the break path, which shows "^C" and clears the signal; any
    // other signal, or a SIGINT at any other time, ends the program without it.
    if (Signal == SIGINT && Machine.ReadingLine) BreakProgram();
    EndProgram(ExitSignalBase + Signal);
}

bool SignalPending() { return PendingSignal != 0; }

void ConsoleWrite(std::string_view Bytes, std::u32string_view Characters) {
    EndIfSignalled();
    const Host& Installed = InstalledHost();
    // The model is updated before the host sees the bytes, and the number of bells it returns
    // decides how many times RingBell is called.
    int Bells = TeletypeText(Machine.Screen, Bytes, Characters);
    if (Installed.ConsoleBytes) Installed.ConsoleBytes(Bytes);
    for (; Bells > 0 && Installed.RingBell; --Bells) Installed.RingBell();
}

void ConsoleWriteGlyphs(std::string_view Bytes) {
    EndIfSignalled();
    const Host& Installed = InstalledHost();
    StoreCharacters(Machine.Screen, Bytes);
    if (Installed.ConsoleBytes) Installed.ConsoleBytes(Bytes);
}

bool KeyInputWaiting() {
    EndIfSignalled();
    if (InstalledHost().PollKeys) InstalledHost().PollKeys();
    // Checked only when the Ctrl-C is at the front of the queue, so keys typed ahead of it are
    // still read first.
    if (!Machine.TypeAhead.empty() && Machine.TypeAhead.front() == BreakKey) BreakProgram();
    return !Machine.TypeAhead.empty();
}

void BreakProgram() {
    // Both are cleared before "^C" is written: ConsoleWrite begins with EndIfSignalled, which
    // would otherwise end the program or re-enter BreakProgram before "^C" was shown.
    Machine.ReadingLine = false;
    PendingSignal = 0;
    ConsoleWrite("^C");
    EndProgram(ExitSignalBase + SIGINT);
}

std::uint8_t ReadKeyByte() {
    EndIfSignalled();
    if (Machine.TypeAhead.empty()) {
        PrinterFlush();  // nothing printed waits on the paper while the user is asked
        InstalledHost().WaitForKey();
    }
    // The host's WaitForKey either returns with a key queued or ends the program, so the queue is
    // not empty here.
    std::uint8_t Key = Machine.TypeAhead.front();
    Machine.TypeAhead.pop_front();
    return Key;
}

namespace {
void VideoChanged() {
    EndIfSignalled();
    if (InstalledHost().ScreenChanged) InstalledHost().ScreenChanged();
}
}  // namespace

void VideoSetCursor(int Row, int Column) {
    SetCursorPosition(Machine.Screen, Row, Column);
    VideoChanged();
}

// Row in the high byte and column in the low byte, e.g. row 2, column 5 gives 517.
std::uint16_t VideoReadCursor() { return CursorPosition(Machine.Screen); }

void VideoBlankWindow(std::uint8_t Attribute, int Top, int Left, int Bottom, int Right) {
    BlankWindow(Machine.Screen, Attribute, Top, Left, Bottom, Right);
    VideoChanged();
}

void VideoWriteCharacter(std::uint8_t Byte, std::uint8_t Attribute, int Count) {
    WriteCharacterAndAttribute(Machine.Screen, Byte, Attribute, Count);
    VideoChanged();
}

void PrinterWrite(std::string_view Bytes, std::u32string_view Characters) {
    EndIfSignalled();
    if (!Bytes.empty()) InstalledHost().PrinterBytes(Bytes, Characters);
}

void PrinterFlush() {
    if (InstalledHost().FlushPrinter) InstalledHost().FlushPrinter();
}

void PrinterRunEnded() {
    if (InstalledHost().PrinterRunEnded) InstalledHost().PrinterRunEnded();
}

bool PrinterRunFailed() {
    EndIfSignalled();
    return InstalledHost().PrinterFailed && InstalledHost().PrinterFailed();
}

void ShowDeviceFailure(std::string_view Message) {
    // A whole copy of the screen, restored once the key has been read.
    const PcScreen Before = Machine.Screen;
    std::string Text = "\a";
    if (Machine.Screen.CursorColumn != 0) Text += "\r\n";
    Text += Message;
    Text += "  [ANY KEY]";
    ConsoleWrite(Text);
    while (KeyInputWaiting()) ReadKeyByte();
    if (ReadKeyByte() == 0) ReadKeyByte();  // a key without a character: 0, then its scan code

    // The generation counter moves forward past both the message and the restore, because
    // restoring Before as it stands would put the counter back to an older value.
    const std::uint64_t Generation = Machine.Screen.Generation;
    Machine.Screen = Before;
    Machine.Screen.Generation = Generation + 1;
    const Host& Installed = InstalledHost();
    if (Installed.ConsoleBytes) Installed.ConsoleBytes("\r\n");  // only redirected output keeps it
    if (Installed.ScreenChanged) Installed.ScreenChanged();
}

}  // namespace orvex::platform

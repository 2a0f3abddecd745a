// The terminal host's hooks and its program runner: which streams are terminals, the display,
// the keyboard, the printer device and the signals set up around one program run, the stops and
// continues in between, and all of them given back on every end.
#include "platform/terminal/TerminalHost.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "platform/DosFiles.h"
#include "platform/GlyphTable.h"
#include "platform/Pc.h"
#include "platform/PrinterDevice.h"
#include "platform/PrinterSetting.h"
#include "platform/terminal/FaultLine.h"
#include "platform/terminal/TerminalDisplay.h"
#include "platform/terminal/TerminalInput.h"
#include "platform/terminal/TerminalOutput.h"
#include "platform/terminal/TerminalSignals.h"
#include "platform/terminal/TerminalType.h"
#include "platform/terminal/TerminfoKeys.h"

namespace orvex::platform {
namespace {

struct TerminalRun {
    bool OutputIsTerminal = false;  // drawn with its terminfo sequences; otherwise console bytes go out raw
    TerminalType Type;              // of the terminal drawn on
    // Redirected console bytes go out in blocks: all are held until the help file is open and
    // known not to be standard output itself (the start-up writes only a few lines before that),
    // then until a block is full; never past a key wait or the end.
    bool HoldingOutput = false;
    std::string Held;
    PrinterDevice Printer;
};

TerminalRun Run;

void ContinueRun() {
    ResumeKeyboard();
    if (Run.OutputIsTerminal) ResumeDisplay();
}

// The terminal is given back while the process is stopped, and taken up again after.
void StopRun() {
    if (Run.OutputIsTerminal) PauseDisplay();
    PauseKeyboard();
    StopProcess();
    TakeContinueRequest();
    ContinueRun();
}

// What the signals that came ask for, in the program's own flow: its end, a stop, a redraw after
// a continue.
void ActOnSignals() {
    EndIfSignalled();
    if (TakeStopRequest()) StopRun();
    if (TakeContinueRequest()) ContinueRun();
}

// Console output that cannot be written ends the program: a reader that has gone as a closed pipe
// ends a Unix tool, by SIGPIPE; any other failure as an output that cannot be used, with the
// reason on standard error.
[[noreturn]] void OutputFailed(int Error) {
    if (Error == EPIPE) EndProgram(ExitSignalBase + SIGPIPE);
    NoteFault({"", 0, "standard output cannot be written: " + SystemReason(Error)});
    EndProgram(ExitTerminalUnusable);
}

void WriteRedirected(std::string_view Bytes) {
    if (const int Error = WriteOutputBytes(STDOUT_FILENO, Bytes, ActOnSignals); Error != 0) OutputFailed(Error);
}

// One write of many console bytes instead of one for every piece of text and every line end.
constexpr std::size_t ConsoleBlock = 64 * 1024;

// The held bytes written; taken out first, so that an end while they are written never writes
// them twice.
void WriteHeldOutput() {
    if (Run.Held.empty()) return;
    std::string Bytes;
    Bytes.swap(Run.Held);
    WriteRedirected(Bytes);
    Bytes.clear();
    Run.Held.swap(Bytes);
}

void ReleaseHeldOutput() {
    Run.HoldingOutput = false;
    WriteHeldOutput();
}

void ConsoleBytes(std::string_view Bytes) {
    ActOnSignals();
    if (Run.OutputIsTerminal)
        ShowScreenIfDue();
    else {
        Run.Held.append(Bytes);
        if (!Run.HoldingOutput && Run.Held.size() >= ConsoleBlock) WriteHeldOutput();
    }
}

// Standard output redirected into the help file would write the screen into the file being
// read: refused before a byte goes there.
void FileOpened(std::string_view Path) {
    if (Run.OutputIsTerminal) return;
    if (IsSameAsOpenFile(STDOUT_FILENO)) {
        Run.HoldingOutput = false;
        Run.Held.clear();
        NoteFault({std::string(Path), 0, "standard output is this help file itself: refused, nothing is written into it"});
        EndProgram(ExitTerminalUnusable);
    }
    Run.HoldingOutput = false;
}

void RingBell() {
    if (Run.OutputIsTerminal) RingTerminalBell();
}

void ScreenChanged() {
    ActOnSignals();
    if (Run.OutputIsTerminal) ShowScreenIfDue();
}

void PollKeys() {
    ActOnSignals();
    if (Run.OutputIsTerminal) ShowScreenIfDue();
    PollKeyboard();
}

void BeforeKeyWait() {
    ActOnSignals();
    if (Run.OutputIsTerminal) ShowScreen();
}

void WaitForKey() {
    ReleaseHeldOutput();
    WaitForKeyboard(BeforeKeyWait);
}

const Host TerminalHooks{
    .ConsoleBytes = ConsoleBytes,
    .RingBell = RingBell,
    .ScreenChanged = ScreenChanged,
    .PollKeys = PollKeys,
    .WaitForKey = WaitForKey,
    .PrinterBytes = [](std::string_view Bytes, std::u32string_view Characters) {
            PrinterDeviceWrite(Run.Printer, Bytes, Characters);
        },
    .PrinterRunEnded = [] { PrinterDeviceEndRun(Run.Printer); },
    .PrinterFailed = [] { return PrinterDeviceFailed(Run.Printer); },
    .FlushPrinter = [] { PrinterDeviceFlush(Run.Printer); },
    .FileRead = ActOnSignals,
    .FileOpened = FileOpened,
};

// Standard input and output are the same terminal: the keys typed at the screen are the
// program's.
bool SameTerminal() {
    struct stat Input {};
    struct stat Output {};
    return fstat(STDIN_FILENO, &Input) == 0 && fstat(STDOUT_FILENO, &Output) == 0 && Input.st_rdev == Output.st_rdev;
}

// The user's locale for the terminal's character set and for the system's reasons in messages;
// nothing else of it matters here, and loading only these two keeps start-up short.
bool UseTerminalLocale() {
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    return LocaleTakesUtf8();
}

// Console bytes still held go out at every end; a failure to write them ends the program as it
// does during the run, unless a signal is ending it already.
int ReleaseHeldOutputAtEnd(int Status) {
    try {
        ReleaseHeldOutput();
    } catch (const ProgramEnd& End) {
        if (Status <= ExitSignalBase) return End.Status;
    }
    return Status;
}

// Everything the run took is given back, in the reverse order; a signal that comes now no longer
// ends the program from its handler.
void EndRun() {
    PrinterDeviceClose(Run.Printer);
    CloseKeyboard();
    if (Run.OutputIsTerminal) CloseDisplay();
    RestoreSignalHandlers();
}

// The ends that a fault caused get their line on standard error, once the terminal is back; so
// does a terminal drawn on with the built-in sequences, which may have shown the screen wrongly.
void TellFault(std::string_view Program, int Status, bool Utf8) {
    if (Run.OutputIsTerminal && Run.Type.Found != TypeFound::Described)
        WriteAllBytes(STDERR_FILENO, FaultLine(Program, {"", 0, TerminalTypeReason(Run.Type)}, Utf8));
    const bool Fault = Status == ExitFatalFileError || Status == ExitRunTimeError || Status == ExitTerminalUnusable;
    if (Fault && Machine.Fault) WriteAllBytes(STDERR_FILENO, FaultLine(Program, *Machine.Fault, Utf8));
}

}  // namespace

int RunInTerminal(int ArgumentCount, char** Arguments, std::string_view Shown, void (*Program)()) {
    Run = TerminalRun{};
    Run.OutputIsTerminal = isatty(STDOUT_FILENO) == 1;
    Run.HoldingOutput = !Run.OutputIsTerminal;
    const std::string Name = ProgramName(ArgumentCount > 0 ? Arguments[0] : "", "orvex");
    Run.Printer.Setting = ChosenPrinterSetting();
    Run.Printer.Characters = ChosenPrinterCharacters();
    // While a spooler holds printing up, the screen shows where the run stands and Ctrl-Z stops.
    Run.Printer.BeforeDeviceWait = BeforeKeyWait;
    Run.Printer.HostRequestPending = StopOrContinueRequested;
    const bool InputIsTerminal = isatty(STDIN_FILENO) == 1;
    const bool KeysFromScreen = InputIsTerminal && Run.OutputIsTerminal && SameTerminal();
    const bool Utf8 = UseTerminalLocale();
    // A terminal that cannot place the cursor cannot show the screen: refused before anything is
    // taken or awaited.
    if (Run.OutputIsTerminal) {
        Run.Type = LoadTerminalType(STDOUT_FILENO);
        if (Run.Type.Found == TypeFound::CannotPlaceCursor) {
            WriteAllBytes(STDERR_FILENO, FaultLine(Name, {"", 0, TerminalTypeReason(Run.Type)}, Utf8));
            return ExitTerminalUnusable;
        }
    }

    // The machine first: a signal noted from now on is not reset.
    StartMachine(TerminalHooks, MakeCommandTail(ArgumentCount, Arguments));
    // Before the terminal is taken, so that a signal from now on gives it back.
    InstallSignalHandlers(Run.OutputIsTerminal);
    if (Run.OutputIsTerminal && !OpenDisplay(STDOUT_FILENO, Run.Type, Utf8, KeysFromScreen, Shown)) {
        RestoreSignalHandlers();
        WriteAllBytes(STDERR_FILENO, FaultLine(Name, {"", 0, "standard output cannot be drawn on: it is no terminal"}, Utf8));
        return ExitTerminalUnusable;
    }
    // The display sets the modes of the terminal it draws on; a terminal that only types needs us.
    // The keys the terminal sends are those of its terminfo entry, the display's once its type is
    // loaded; a terminal without an entry sends the built-in ones.
    KeyTable Keys;
    if (InputIsTerminal && !Run.OutputIsTerminal) Keys = TerminalTypeKeyTable(nullptr);
    else if (InputIsTerminal) Keys = Run.Type.Found == TypeFound::Described ? LoadedTerminalKeyTable() : BuiltInKeyTable();
    OpenKeyboard(InputIsTerminal, !KeysFromScreen, Utf8, std::move(Keys));

    int Status = ExitQuit;
    try {
        Program();
    } catch (const ProgramEnd& End) {
        Status = End.Status;
    } catch (...) {
        EndRun();
        throw;
    }
    Status = ReleaseHeldOutputAtEnd(Status);
    EndRun();
    TellFault(Name, Status, Utf8);
    if (Status > ExitSignalBase) EndBySignal(Status - ExitSignalBase);
    return Status;
}

}  // namespace orvex::platform

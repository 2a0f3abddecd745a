// The terminal host's hooks and its program runner: which streams are terminals, the display,
// the keyboard, the printer device and the signals set up around one program run, and all of
// them given back on every end.
#include "platform/terminal/TerminalHost.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <string_view>

#include "platform/DosFiles.h"
#include "platform/Pc.h"
#include "platform/PrinterDevice.h"
#include "platform/PrinterSetting.h"
#include "platform/terminal/FaultLine.h"
#include "platform/terminal/TerminalDisplay.h"
#include "platform/terminal/TerminalInput.h"
#include "platform/terminal/TerminalOutput.h"
#include "platform/terminal/TerminalSignals.h"

namespace orvex::platform {
namespace {

struct TerminalRun {
    bool OutputIsTerminal = false;  // drawn with ncurses; otherwise console bytes go out raw
    bool OutputFailed = false;      // redirected output refused bytes; the rest are dropped
    // Redirected console bytes are held until the help file is open and known not to be
    // standard output itself (the start-up writes only a few lines before that), and never
    // past a key wait.
    bool HoldingOutput = false;
    std::string Held;
    PrinterDevice Printer;
};

TerminalRun Run;

void WriteRedirected(std::string_view Bytes) {
    if (!Run.OutputFailed) Run.OutputFailed = !WriteAllBytes(STDOUT_FILENO, Bytes);
}

void ReleaseHeldOutput() {
    if (!Run.HoldingOutput) return;
    Run.HoldingOutput = false;
    WriteRedirected(Run.Held);
    Run.Held.clear();
}

void ConsoleBytes(std::string_view Bytes) {
    if (Run.OutputIsTerminal)
        ShowScreenIfDue();
    else if (Run.HoldingOutput)
        Run.Held.append(Bytes);
    else
        WriteRedirected(Bytes);
}

// Standard output redirected into the help file would write the screen into the file being
// read: refused before a byte goes there.
void FileOpened(std::string_view Path) {
    if (Run.OutputIsTerminal) return;
    if (IsSameAsOpenFile(STDOUT_FILENO)) {
        Run.HoldingOutput = false;
        Run.Held.clear();
        Run.OutputFailed = true;
        NoteFault({std::string(Path), 0, "standard output is this help file itself: refused, nothing is written into it"});
        EndProgram(ExitTerminalUnusable);
    }
    ReleaseHeldOutput();
}

void RingBell() {
    if (Run.OutputIsTerminal) RingTerminalBell();
}

void ScreenChanged() {
    if (Run.OutputIsTerminal) ShowScreenIfDue();
}

void PollKeys() {
    if (Run.OutputIsTerminal) ShowScreenIfDue();
    PollKeyboard();
}

void WaitForKey() {
    ReleaseHeldOutput();
    WaitForKeyboard(Run.OutputIsTerminal ? ShowScreen : nullptr);
}

const Host TerminalHooks{
    .ConsoleBytes = ConsoleBytes,
    .RingBell = RingBell,
    .ScreenChanged = ScreenChanged,
    .PollKeys = PollKeys,
    .WaitForKey = WaitForKey,
    .PrinterBytes = [](std::string_view Bytes) { PrinterDeviceWrite(Run.Printer, Bytes); },
    .PrinterRunEnded = [] { PrinterDeviceEndRun(Run.Printer); },
    .PrinterFailed = [] { return PrinterDeviceFailed(Run.Printer); },
    .FileOpened = FileOpened,
};

// The user's locale for the terminal's character set and for the system's reasons in messages;
// nothing else of it matters here, and loading only these two keeps start-up short.
bool UseTerminalLocale() {
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// Everything the run took is given back, in the reverse order.
void EndRun() {
    ReleaseHeldOutput();
    PrinterDeviceClose(Run.Printer);
    CloseKeyboard();
    if (Run.OutputIsTerminal) CloseDisplay();
    RestoreSignalHandlers();
}

// The ends that a fault caused get their line on standard error, once the terminal is back.
void TellFault(std::string_view Program, int Status, bool Utf8) {
    const bool Fault = Status == ExitFatalFileError || Status == ExitRunTimeError || Status == ExitTerminalUnusable;
    if (Fault && Machine.Fault) WriteAllBytes(STDERR_FILENO, FaultLine(Program, *Machine.Fault, Utf8));
}

}  // namespace

int RunInTerminal(int ArgumentCount, char** Arguments, void (*Program)()) {
    Run = TerminalRun{};
    Run.OutputIsTerminal = isatty(STDOUT_FILENO) == 1;
    Run.HoldingOutput = !Run.OutputIsTerminal;
    const std::string Name = ProgramName(ArgumentCount > 0 ? Arguments[0] : "", "orvex");
    Run.Printer.Setting = ChosenPrinterSetting();
    const bool InputIsTerminal = isatty(STDIN_FILENO) == 1;
    const bool Utf8 = UseTerminalLocale();

    // Before the display opens, so that ncurses installs no handlers of its own.
    InstallSignalHandlers();
    if (Run.OutputIsTerminal && !OpenDisplay(STDOUT_FILENO, Utf8)) {
        RestoreSignalHandlers();
        WriteAllBytes(STDERR_FILENO, FaultLine(Name, {"", 0, "cannot draw on this terminal: its type is unknown"}, Utf8));
        return ExitTerminalUnusable;
    }
    // ncurses puts a terminal it draws on into raw mode; a terminal that only types needs us.
    OpenKeyboard(InputIsTerminal, !Run.OutputIsTerminal, Utf8);

    InstallHost(TerminalHooks);
    ResetMachine(MakeCommandTail(ArgumentCount, Arguments));
    int Status = ExitQuit;
    try {
        Program();
    } catch (const ProgramEnd& End) {
        Status = End.Status;
    } catch (...) {
        EndRun();
        throw;
    }
    EndRun();
    TellFault(Name, Status, Utf8);
    return Status;
}

}  // namespace orvex::platform

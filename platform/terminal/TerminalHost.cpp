// The terminal host's hooks and its program runner: which streams are terminals, the display,
// the keyboard, the printer device and the signals set up around one program run, and all of
// them given back on every end.
#include "platform/terminal/TerminalHost.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <string_view>

#include "platform/Pc.h"
#include "platform/PrinterDevice.h"
#include "platform/PrinterSetting.h"
#include "platform/terminal/TerminalDisplay.h"
#include "platform/terminal/TerminalInput.h"
#include "platform/terminal/TerminalOutput.h"
#include "platform/terminal/TerminalSignals.h"

namespace orvex::platform {
namespace {

struct TerminalRun {
    bool OutputIsTerminal = false;  // drawn with ncurses; otherwise console bytes go out raw
    bool OutputFailed = false;      // redirected output refused bytes; the rest are dropped
    PrinterDevice Printer;
};

TerminalRun Run;

void ConsoleBytes(std::string_view Bytes) {
    if (Run.OutputIsTerminal)
        ShowScreenIfDue();
    else if (!Run.OutputFailed)
        Run.OutputFailed = !WriteAllBytes(STDOUT_FILENO, Bytes);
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

void WaitForKey() { WaitForKeyboard(Run.OutputIsTerminal ? ShowScreen : nullptr); }

const Host TerminalHooks{
    .ConsoleBytes = ConsoleBytes,
    .RingBell = RingBell,
    .ScreenChanged = ScreenChanged,
    .PollKeys = PollKeys,
    .WaitForKey = WaitForKey,
    .PrinterBytes = [](std::string_view Bytes) { PrinterDeviceWrite(Run.Printer, Bytes); },
    .PrinterRunEnded = [] { PrinterDeviceEndRun(Run.Printer); },
    .PrinterFailed = [] { return PrinterDeviceFailed(Run.Printer); },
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
    PrinterDeviceClose(Run.Printer);
    CloseKeyboard();
    if (Run.OutputIsTerminal) CloseDisplay();
    RestoreSignalHandlers();
}

}  // namespace

int RunInTerminal(int ArgumentCount, char** Arguments, void (*Program)()) {
    Run = TerminalRun{};
    Run.OutputIsTerminal = isatty(STDOUT_FILENO) == 1;
    Run.Printer.Setting = ChosenPrinterSetting();
    const bool InputIsTerminal = isatty(STDIN_FILENO) == 1;
    const bool Utf8 = UseTerminalLocale();

    // Before the display opens, so that ncurses installs no handlers of its own.
    InstallSignalHandlers();
    if (Run.OutputIsTerminal && !OpenDisplay(STDOUT_FILENO, Utf8)) {
        RestoreSignalHandlers();
        WriteAllBytes(STDERR_FILENO, "cannot draw on this terminal: its type is unknown\n");
        return ExitFatalFileError;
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
    return Status;
}

}  // namespace orvex::platform

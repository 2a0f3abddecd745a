// The headless host's hooks and its program runner.
#include "platform/headless/HeadlessHost.h"

namespace orvex::platform {
namespace {

// The run under way: its set-up (the script is taken from the result's KeysLeft) and what it
// did so far.
struct HeadlessRun {
    HeadlessSetup Setup;
    HeadlessResult Result;
    long StepsSinceWait = 0;  // service calls since the last key wait
};

HeadlessRun Run;

void TypeAheadCodes(const std::string& Codes) {
    for (char Code : Codes) Machine.TypeAhead.push_back(static_cast<std::uint8_t>(Code));
}

void ReleaseHeldKeys() {
    std::deque<ScriptedKey>& Script = Run.Result.KeysLeft;
    while (!Script.empty() && Script.front().AtPoll >= 0 && Script.front().AtPoll <= Run.Result.Polls) {
        TypeAheadCodes(Script.front().Codes);
        Script.pop_front();
    }
}

// One more service call without a key wait; a run past the bound is a runaway.
void Step() {
    if (++Run.StepsSinceWait > Run.Setup.StepBound && Run.Setup.StepBound > 0) EndProgram(ExitRunaway);
}

void PollKeys() {
    Step();
    ++Run.Result.Polls;
    ReleaseHeldKeys();
}

void WaitForKey() {
    Run.StepsSinceWait = 0;
    ++Run.Result.Waits;
    if (Run.Setup.OnWait) Run.Setup.OnWait(Run.Result.Waits);
    ReleaseHeldKeys();
    if (!Machine.TypeAhead.empty()) return;
    std::deque<ScriptedKey>& Script = Run.Result.KeysLeft;
    if (Script.empty() || Script.front().AtPoll >= 0) EndProgram(ExitInputEnded);
    TypeAheadCodes(Script.front().Codes);
    Script.pop_front();
}

void PrinterBytes(std::string_view Bytes, std::u32string_view Characters) {
    Step();
    Run.Result.Printer.append(Bytes);
    if (Run.Setup.Device) PrinterDeviceWrite(*Run.Setup.Device, Bytes, Characters);
}

void PrinterRunEnded() {
    ++Run.Result.PrinterRunsEnded;
    if (Run.Setup.Device) PrinterDeviceEndRun(*Run.Setup.Device);
}

bool PrinterFailed() { return Run.Setup.Device && PrinterDeviceFailed(*Run.Setup.Device); }

void FlushPrinter() {
    if (Run.Setup.Device) PrinterDeviceFlush(*Run.Setup.Device);
}

const Host HeadlessHooks{
    .ConsoleBytes =
        [](std::string_view Bytes) {
            Step();
            Run.Result.Console.append(Bytes);
        },
    .RingBell = [] { ++Run.Result.Bells; },
    .ScreenChanged = Step,
    .PollKeys = PollKeys,
    .WaitForKey = WaitForKey,
    .PrinterBytes = PrinterBytes,
    .PrinterRunEnded = PrinterRunEnded,
    .PrinterFailed = PrinterFailed,
    .FlushPrinter = FlushPrinter,
    .FileRead = Step,
};

}  // namespace

void ScriptKeys(HeadlessSetup& Setup, std::string_view Keys) {
    for (char Key : Keys) Setup.Script.push_back(ScriptedKey{std::string(1, Key)});
}

void ScriptKey(HeadlessSetup& Setup, std::string Codes) { Setup.Script.push_back(ScriptedKey{std::move(Codes)}); }

void ScriptKeyAtPoll(HeadlessSetup& Setup, std::string Codes, int Poll) {
    Setup.Script.push_back(ScriptedKey{std::move(Codes), Poll});
}

void StartHeadless(HeadlessSetup Setup) {
    Run = HeadlessRun{};
    Run.Result.KeysLeft = std::move(Setup.Script);
    Run.Setup = std::move(Setup);
    StartMachine(HeadlessHooks, Run.Setup.CommandTail, Run.Setup.Directory);
}

const HeadlessResult& HeadlessSoFar() { return Run.Result; }

HeadlessResult RunHeadless(const std::function<void()>& Program, HeadlessSetup Setup) {
    StartHeadless(std::move(Setup));
    try {
        Program();
        Run.Result.ExitStatus = ExitQuit;
    } catch (const ProgramEnd& End) {
        Run.Result.ExitStatus = End.Status;
    }
    // As the terminal host does on every end: nothing printed is left unhanded.
    if (Run.Setup.Device) PrinterDeviceClose(*Run.Setup.Device);
    // The set-up held for this run only: nothing of it is called after.
    Run.Setup = HeadlessSetup{};
    return Run.Result;
}

std::string ScreenRowText(int Row) {
    std::string Text;
    for (const Cell& Each : RowAt(Machine.Screen, Row)) Text += static_cast<char>(Each.Byte);
    return Text;
}

}  // namespace orvex::platform

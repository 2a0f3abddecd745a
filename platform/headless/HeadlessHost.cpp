// The headless host's hooks and its program runner.
#include "platform/headless/HeadlessHost.h"

namespace orvex::platform {
namespace {

// The record of the run under way, made fresh by every start. A value of its own rather than one
// reached through a pointer: the machine calls the hooks without a parameter, and tests hold on
// to HeadlessSoFar across starts, so its place never changes.
HeadlessHostState Record;

void TypeAheadCodes(const std::string& Codes) {
    for (char Code : Codes) Machine.TypeAhead.push_back(static_cast<std::uint8_t>(Code));
}

void ReleaseHeldKeys() {
    std::deque<ScriptedKey>& Script = Record.Result.KeysLeft;
    while (!Script.empty() && Script.front().AtPoll >= 0 && Script.front().AtPoll <= Record.Result.Polls) {
        TypeAheadCodes(Script.front().Codes);
        Script.pop_front();
    }
}

// One more service call without a key wait; a run past the bound is a runaway.
void Step() {
    if (++Record.StepsSinceWait > Record.Setup.StepBound && Record.Setup.StepBound > 0) EndProgram(ExitRunaway);
}

void PollKeys() {
    Step();
    ++Record.Result.Polls;
    ReleaseHeldKeys();
}

void WaitForKey() {
    Record.StepsSinceWait = 0;
    ++Record.Result.Waits;
    if (Record.Setup.OnWait) Record.Setup.OnWait(Record.Result.Waits);
    ReleaseHeldKeys();
    if (!Machine.TypeAhead.empty()) return;
    std::deque<ScriptedKey>& Script = Record.Result.KeysLeft;
    if (Script.empty() || Script.front().AtPoll >= 0) EndProgram(ExitInputEnded);
    TypeAheadCodes(Script.front().Codes);
    Script.pop_front();
}

void PrinterBytes(std::string_view Bytes, std::u32string_view Characters) {
    Step();
    Record.Result.Printer.append(Bytes);
    if (Record.Setup.Device) PrinterDeviceWrite(*Record.Setup.Device, Bytes, Characters);
}

void PrinterRunEnded() {
    ++Record.Result.PrinterRunsEnded;
    if (Record.Setup.Device) PrinterDeviceEndRun(*Record.Setup.Device);
}

bool PrinterFailed() { return Record.Setup.Device && PrinterDeviceFailed(*Record.Setup.Device); }

void FlushPrinter() {
    if (Record.Setup.Device) PrinterDeviceFlush(*Record.Setup.Device);
}

const Host HeadlessHooks{
    .ConsoleBytes =
        [](std::string_view Bytes) {
            Step();
            Record.Result.Console.append(Bytes);
        },
    .RingBell = [] { ++Record.Result.Bells; },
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
    Record = HeadlessHostState{};
    Record.Result.KeysLeft = std::move(Setup.Script);
    Record.Setup = std::move(Setup);
    StartMachine(HeadlessHooks, Record.Setup.CommandTail, Record.Setup.Directory);
}

const HeadlessResult& HeadlessSoFar() { return Record.Result; }

HeadlessResult RunHeadless(const std::function<void()>& Program, HeadlessSetup Setup) {
    StartHeadless(std::move(Setup));
    try {
        Program();
        Record.Result.ExitStatus = ExitQuit;
    } catch (const ProgramEnd& End) {
        Record.Result.ExitStatus = End.Status;
    }
    // As the terminal host does on every end: nothing printed is left unhanded.
    if (Record.Setup.Device) PrinterDeviceClose(*Record.Setup.Device);
    // The set-up held for this run only: nothing of it is called after.
    Record.Setup = HeadlessSetup{};
    return Record.Result;
}

std::string ScreenRowText(int Row) {
    std::string Text;
    for (const Cell& Each : RowAt(Machine.Screen, Row)) Text += static_cast<char>(Each.Byte);
    return Text;
}

}  // namespace orvex::platform

// The headless host's hooks and its program runner.
#include "platform/headless/HeadlessHost.h"

namespace orvex::platform {

HeadlessRun Headless;

namespace {

void TypeAheadCodes(const std::string& Codes) {
    for (char Code : Codes) Machine.TypeAhead.push_back(static_cast<std::uint8_t>(Code));
}

void ReleaseHeldKeys() {
    while (!Headless.Script.empty() && Headless.Script.front().AtPoll >= 0 &&
           Headless.Script.front().AtPoll <= Headless.Polls) {
        TypeAheadCodes(Headless.Script.front().Codes);
        Headless.Script.pop_front();
    }
}

// One more service call without a key wait; a run past the bound is a runaway.
void Step() {
    if (++Headless.StepsSinceWait > Headless.StepBound && Headless.StepBound > 0) EndProgram(ExitRunaway);
}

void PollKeys() {
    Step();
    ++Headless.Polls;
    ReleaseHeldKeys();
}

void WaitForKey() {
    Headless.StepsSinceWait = 0;
    ++Headless.Waits;
    if (Headless.OnWait) Headless.OnWait(Headless.Waits);
    ReleaseHeldKeys();
    if (!Machine.TypeAhead.empty()) return;
    if (Headless.Script.empty() || Headless.Script.front().AtPoll >= 0) EndProgram(ExitInputEnded);
    TypeAheadCodes(Headless.Script.front().Codes);
    Headless.Script.pop_front();
}

void PrinterBytes(std::string_view Bytes) {
    Step();
    Headless.Printer.append(Bytes);
    if (Headless.Device) PrinterDeviceWrite(*Headless.Device, Bytes);
}

void PrinterRunEnded() {
    ++Headless.PrinterRunsEnded;
    if (Headless.Device) PrinterDeviceEndRun(*Headless.Device);
}

bool PrinterFailed() { return Headless.Device && PrinterDeviceFailed(*Headless.Device); }

const Host HeadlessHooks{
    .ConsoleBytes =
        [](std::string_view Bytes) {
            Step();
            Headless.Console.append(Bytes);
        },
    .RingBell = [] { ++Headless.Bells; },
    .ScreenChanged = Step,
    .PollKeys = PollKeys,
    .WaitForKey = WaitForKey,
    .PrinterBytes = PrinterBytes,
    .PrinterRunEnded = PrinterRunEnded,
    .PrinterFailed = PrinterFailed,
    .FileRead = Step,
};

}  // namespace

void ScriptKeys(std::string_view Keys) {
    for (char Key : Keys) Headless.Script.push_back(ScriptedKey{std::string(1, Key)});
}

void ScriptKeyAtPoll(std::string Codes, int Poll) {
    Headless.Script.push_back(ScriptedKey{std::move(Codes), Poll});
}

void StartHeadless(std::string CommandTail, std::string Directory) {
    auto Script = std::move(Headless.Script);
    auto OnWait = std::move(Headless.OnWait);
    PrinterDevice* Device = Headless.Device;
    const long StepBound = Headless.StepBound;
    Headless = HeadlessRun{};
    Headless.Script = std::move(Script);
    Headless.OnWait = std::move(OnWait);
    Headless.Device = Device;
    Headless.StepBound = StepBound;
    InstallHost(HeadlessHooks);
    ResetMachine(std::move(CommandTail));
    Machine.FileDirectory = std::move(Directory);
}

int RunHeadless(const std::function<void()>& Program, std::string CommandTail, std::string Directory) {
    StartHeadless(std::move(CommandTail), std::move(Directory));
    try {
        Program();
        Headless.ExitStatus = ExitQuit;
    } catch (const ProgramEnd& End) {
        Headless.ExitStatus = End.Status;
    }
    // As the terminal host does on every end: nothing printed is left unhanded.
    if (Headless.Device) PrinterDeviceClose(*Headless.Device);
    Headless.Script.clear();
    Headless.OnWait = nullptr;
    Headless.Device = nullptr;
    Headless.StepBound = 0;
    return Headless.ExitStatus;
}

std::string ScreenRowText(int Row) {
    std::string Text;
    for (const Cell& Each : RowAt(Machine.Screen, Row)) Text += static_cast<char>(Each.Byte);
    return Text;
}

}  // namespace orvex::platform

// The test host: keys from a script, the screen model left for inspection, console and printer
// bytes kept in memory. Whole programs run in it many times in one process.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/Pc.h"
#include "platform/PrinterDevice.h"

namespace orvex::platform {

// One scripted key (one code, or 0 and a scan code). By default it is given to the program when
// the program waits for a key and none is waiting, one key per wait, so nothing is typed ahead.
// A key held for a poll is typed ahead once the program has tested for a key (KeyWaiting)
// AtPoll times since the run began; waits do not count. AtPoll 0 is typed ahead from the start.
struct ScriptedKey {
    std::string Codes;
    int AtPoll = -1;  // -1: given at a wait
};

struct HeadlessRun {
    std::deque<ScriptedKey> Script;
    int Polls = 0;             // key tests so far
    int Waits = 0;             // key waits so far
    std::string Console;       // every console byte, as written
    std::string Printer;       // every printer byte, as written
    int Bells = 0;
    int PrinterRunsEnded = 0;
    int ExitStatus = -1;
    // Called at every key wait with its number (from 1), before a key is given: lets a test
    // change the help file between two menu passes.
    std::function<void(int Wait)> OnWait;
    // When set, printer bytes and run ends also go to this real device (a file or a command),
    // as in the terminal host; the run's end ends its printer run.
    PrinterDevice* Device = nullptr;
    // Service calls (console writes, video calls, polls, printer writes, file block reads) since
    // the last key wait. Past StepBound (0: no bound) the run ends with ExitRunaway: a program
    // that keeps working without ever reading a key or a line.
    long StepsSinceWait = 0;
    long StepBound = 0;
};

// The exit status of a run ended by the step bound; no program end gives it.
constexpr int ExitRunaway = -2;

extern HeadlessRun Headless;

// Adds keys given at waits: each byte is one key.
void ScriptKeys(std::string_view Keys);
// Adds one key held until the given poll.
void ScriptKeyAtPoll(std::string Codes, int Poll);

// Runs a program on a fresh machine with the keys scripted so far (and the OnWait, Device and
// StepBound set for it, which hold for this run only); help files are looked up in Directory. Returns the exit status; the screen stays in Machine.Screen until the next run.
int RunHeadless(const std::function<void()>& Program, std::string CommandTail = {},
                std::string Directory = ".");

// Prepares a fresh run (script, captures, machine) without running anything, for unit tests
// that call services directly.
void StartHeadless(std::string CommandTail = {}, std::string Directory = ".");

// The screen as text: one line per row, trailing blanks kept, cells as their bytes.
std::string ScreenRowText(int Row);

}  // namespace orvex::platform

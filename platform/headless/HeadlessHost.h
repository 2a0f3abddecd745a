// The test host: keys from a script, the screen model left for inspection, console and printer
// bytes kept in memory. Whole programs run in it many times in one process: a run takes a
// set-up and gives back a result, and nothing of one run reaches the next.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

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
    bool operator==(const ScriptedKey&) const = default;
};

// What a test gives a run.
struct HeadlessSetup {
    std::deque<ScriptedKey> Script{};
    std::string CommandTail{};
    std::string Directory = ".";  // where help files are looked up
    // Called at every key wait with its number (from 1), before a key is given: lets a test
    // change the help file between two menu passes.
    std::function<void(int Wait)> OnWait{};
    // When set, printer bytes and run ends also go to this real device (a file or a command),
    // as in the terminal host; the run's end ends its printer run.
    PrinterDevice* Device = nullptr;
    // Service calls (console writes, video calls, polls, printer writes, file block reads) allowed
    // between two key waits; past it the run ends with ExitRunaway: a program that keeps working
    // without ever reading a key or a line. 0: no bound.
    long StepBound = 0;
};

// What a run did. The screen stays in Machine.Screen until the next run starts.
struct HeadlessResult {
    int ExitStatus = -1;
    std::string Console;  // every console byte, as written
    std::string Printer;  // every printer byte, as written
    int Bells = 0;
    int Polls = 0;        // key tests
    int Waits = 0;        // key waits
    int PrinterRunsEnded = 0;
    std::deque<ScriptedKey> KeysLeft;  // the scripted keys not given (yet)
    bool operator==(const HeadlessResult&) const = default;
};

// Everything the headless host keeps during one run: made fresh by every start.
struct HeadlessHostState {
    HeadlessSetup Setup;       // the run's set-up; its script has moved to Result.KeysLeft
    HeadlessResult Result;     // what the run did so far
    long StepsSinceWait = 0;   // service calls since the last key wait
};

// The exit status of a run ended by the step bound; no program end gives it.
constexpr int ExitRunaway = -2;

// Adds keys given at waits: each byte is one key.
void ScriptKeys(HeadlessSetup& Setup, std::string_view Keys);
// Adds one key (one code, or 0 and a scan code) given at a wait.
void ScriptKey(HeadlessSetup& Setup, std::string Codes);
// Adds one key held until the given poll.
void ScriptKeyAtPoll(HeadlessSetup& Setup, std::string Codes, int Poll);

// Runs a program on a fresh machine with the set-up; returns what it did.
HeadlessResult RunHeadless(const std::function<void()>& Program, HeadlessSetup Setup = {});

// A fresh machine with the set-up and nothing run, for unit tests that call services directly;
// HeadlessSoFar tells what the services did.
void StartHeadless(HeadlessSetup Setup = {});
// What the run under way (or the services called since StartHeadless) did so far.
const HeadlessResult& HeadlessSoFar();

// The screen as text: one line per row, trailing blanks kept, cells as their bytes.
std::string ScreenRowText(int Row);

}  // namespace orvex::platform

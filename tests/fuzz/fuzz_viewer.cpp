// The whole viewer on the headless host: the bytes of a help file and the keys of a user in, and
// every run must end in one of the defined ways with the screen model in order.
//
// Input: byte 0 picks the build (KOMBIX, PLIVANT, the general build, its plain-console form);
// byte 1 is the number of key bytes that follow. A key byte is given when the program waits for
// a key; 0xFF N holds the key after it until N more key tests (polls) have passed, so P and Q can
// come between output lines. A 0 key byte and the one after it are read as one key without a
// character (a cursor or function key), which names no answer. The rest of the input, cut at MaxFileBytes, is the help file.
// The defined ends are the exit statuses 0 to 3 and the break of Ctrl-C in a typed answer.
//
// The file is also checked as hlpcheck checks it, and run in KOMBIX three ways without the input's
// keys: hlpcheck must report an error exactly when one of the three runs ends with the fatal file
// error screen or a run-time error report (tests/unit/CheckerAgreement.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/headless/HeadlessHost.h"
#include "shell/Viewer.h"
#include "state/BuildConfiguration.h"
#include "tests/fuzz/FuzzDirectory.h"
#include "tests/unit/CheckerAgreement.h"

namespace {

using namespace orvex;

// Room for a line over the longest a text can hold, so the "OM" report is reachable.
constexpr std::size_t MaxFileBytes = 40000;
// No honest run comes near this many service calls between two key waits for a file this size.
constexpr long StepBound = 4'000'000;

const BuildConfiguration* const Builds[] = {&KombixConfiguration, &PlivantConfiguration, &GeneralConfiguration,
                                            &PlainConsoleConfiguration};

void Check(bool Holds, const char* What, int Value) {
    if (Holds) return;
    std::fprintf(stderr, "%s: %d\n", What, Value);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size < 2) return 0;
    const BuildConfiguration& Configuration = *Builds[Data[0] % 4];
    std::size_t At = 2;
    platform::HeadlessSetup Setup{.StepBound = StepBound};
    const std::size_t KeyEnd = std::min(Size, At + Data[1]);
    int HeldUntil = 0;
    for (; At < KeyEnd; ++At) {
        if (Data[At] == 0xFF && At + 2 < KeyEnd) {
            HeldUntil += Data[At + 1];
            platform::ScriptKeyAtPoll(Setup, std::string(1, static_cast<char>(Data[At + 2])), HeldUntil);
            At += 2;
        } else {
            platform::ScriptKeys(Setup, std::string(1, static_cast<char>(Data[At])));
        }
    }
    const std::string File(reinterpret_cast<const char*>(Data + At), std::min(Size - At, MaxFileBytes));

    const auto& Directory = fuzz::ProcessDirectory();
    const std::string_view Name =
        IsDedicated(Configuration) ? Configuration.DedicatedFileName : Configuration.DefaultHelpFileName;
    fuzz::WriteWholeFile(Directory / std::string(Name), File);

    Setup.Directory = Directory.string();
    const int Status = platform::RunHeadless([&] { RunViewer(Configuration); }, std::move(Setup)).ExitStatus;

    // Ctrl-C in a typed answer is a break, the one signal status a key can give.
    Check(Status == platform::ExitQuit || Status == platform::ExitFatalFileError ||
              Status == platform::ExitRunTimeError || Status == platform::ExitInputEnded ||
              Status == platform::ExitSignalBase + 2,
          "exit status", Status);
    const auto& Screen = platform::Machine.Screen;
    Check(Screen.CursorRow >= 0 && Screen.CursorRow < platform::ScreenRows, "cursor row", Screen.CursorRow);
    Check(Screen.CursorColumn >= 0 && Screen.CursorColumn <= platform::ScreenColumns, "cursor column",
          Screen.CursorColumn);
    Check(Screen.Top >= 0 && Screen.Top < platform::ScreenRows, "top row in the ring", Screen.Top);

    if (Name != KombixConfiguration.DedicatedFileName) fuzz::WriteWholeFile(Directory / "KOMBIX.HLP", File);
    const agreement::Verdicts Found = agreement::Judge(Directory.string(), StepBound);
    if (!Found.Agree()) {
        std::fprintf(stderr, "the checker and the viewer disagree: %s\n", Found.Told().c_str());
        std::abort();
    }
    return 0;
}

// The random-key soak: thousands of generated help files, well-formed and broken, each run in
// every build with random keys (menu answers, P and Q, digits, Enter, PgDn, function keys, keys
// typed ahead between output lines). Every run must end in a defined way (Ctrl-C in a typed
// answer is a break), or wait for a key that no longer comes, within a bound of service calls
// between two key waits: a run that crashes, or loops without reading a key or a line, fails
// with what it was given. Runs whose keys never ask to quit or print, most of them cursor and
// function keys, must neither quit nor print. hlpcheck and the viewer agree on every file.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/headless/HeadlessHost.h"
#include "shell/Viewer.h"
#include "state/BuildConfiguration.h"
#include "tests/unit/CheckerAgreement.h"
#include "tests/unit/FilesTestDirectory.h"

namespace orvex {
namespace {


constexpr int Runs = 10000;
// The files below make fewer than 5,000 service calls between two waits (all sections to the
// printer without a pause, a few calls a line); a run past ten times that never reads a key.
constexpr long StepBound = 50'000;

struct Generator {
    std::mt19937 Random{20260611};

    int Below(int Limit) { return static_cast<int>(Random() % static_cast<unsigned>(Limit)); }
    bool OneIn(int Chance) { return Below(Chance) == 0; }

    std::string LineEnd() { return OneIn(20) ? (OneIn(2) ? "\n" : "\r") : "\r\n"; }

    // Mostly printable text; now and then any byte at all (tabs, escapes, Ctrl-Z, bytes 128-255).
    std::string TextLine() {
        const int Length = OneIn(30) ? Below(400) : Below(70);
        std::string Line;
        for (int Index = 0; Index < Length; ++Index)
            Line += OneIn(25) ? static_cast<char>(Below(256)) : static_cast<char>(' ' + Below(95));
        return Line;
    }

    std::string CountLine(int Sections) {
        switch (Below(12)) {
        case 0: return std::to_string(Below(40000) - 5000);
        case 1: return "count " + std::to_string(Sections + 1);
        case 2: return TextLine();
        case 3: return std::to_string(Sections + 1 + Below(5) - 2);
        default: return std::to_string(Sections + 1) + (OneIn(3) ? " blocks" : "");
        }
    }

    std::string HelpFile() {
        const int Sections = Below(14);
        std::string File;
        auto Add = [&](const std::string& Line) { File += Line + LineEnd(); };
        if (OneIn(4)) Add("; " + TextLine());
        Add(OneIn(15) ? "~" : "Issue " + std::to_string(Below(100)));
        Add(CountLine(Sections));
        if (OneIn(2)) Add("PRINTOK");
        if (OneIn(2)) Add((OneIn(2) ? "TITLE: " : "title:") + TextLine().substr(0, 40));
        if (OneIn(3)) Add(TextLine());
        Add("~");
        for (int Section = 1; Section <= Sections; ++Section) Add(" " + std::to_string(Section) + " Topic");
        for (int Section = 1; Section <= Sections; ++Section) {
            Add(OneIn(30) ? "text where a delimiter was" : "~");
            const int Lines = OneIn(8) ? Below(120) : Below(25);
            for (int Line = 0; Line < Lines; ++Line) Add(OneIn(40) ? ";" + TextLine() : TextLine());
        }
        if (!OneIn(6)) Add("~");
        // Broken files: cut anywhere, or ended early by a Ctrl-Z.
        if (OneIn(5)) File.resize(static_cast<std::size_t>(Below(static_cast<int>(File.size()) + 1)));
        if (OneIn(12)) File.insert(static_cast<std::size_t>(Below(static_cast<int>(File.size()) + 1)), "\x1a");
        return File;
    }

    std::string Key() {
        static const std::string Answers = "PpQqAaYyNn0123456789 \r\x1b\b\x03";
        switch (Below(10)) {
        case 0: return {'\0', static_cast<char>(81)};                        // PgDn
        case 1: return {'\0', static_cast<char>(OneIn(2) ? 59 + Below(10) : 133 + Below(2))};  // F1-F12
        case 2: return std::string(1, static_cast<char>(Below(256)));
        default: return std::string(1, Answers[static_cast<std::size_t>(Below(static_cast<int>(Answers.size())))]);
        }
    }

    // A cursor key, PgUp, PgDn, Ins, Del or a function key: 0 and its scan code.
    std::string KeyWithoutCharacter() {
        static constexpr int ScanCodes[] = {71, 72, 73, 75, 77, 79, 80, 81, 82, 83, 59,
                                            60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134};
        return {'\0', static_cast<char>(ScanCodes[Below(std::size(ScanCodes))])};
    }

    // Mostly keys without a character, among keys that choose a section, answer the pause
    // question and page on, but never quit, print, ask for the usage screen or break.
    std::string KeyThatNeverEnds() {
        static const std::string Answers = "AaYyNn0123456789 \r\x1b\b";
        if (!OneIn(3)) return KeyWithoutCharacter();
        return std::string(1, Answers[static_cast<std::size_t>(Below(static_cast<int>(Answers.size())))]);
    }

    // Keys for the waits, and now and then one typed ahead between output lines (a P or Q
    // among them, from the usual keys).
    std::string GiveKeys(platform::HeadlessSetup& Setup, std::string (Generator::*NextKey)() = &Generator::Key) {
        std::string Given;
        int Poll = 0;
        const int Count = Below(40);
        for (int Index = 0; Index < Count; ++Index) {
            const std::string Codes = (this->*NextKey)();
            if (OneIn(6)) {
                Poll += 1 + Below(30);
                platform::ScriptKeyAtPoll(Setup, Codes, Poll);
                Given += "<poll " + std::to_string(Poll) + ">";
            } else {
                for (char Code : Codes) platform::ScriptKeys(Setup, std::string(1, Code));
            }
            Given += testing::PrintToString(Codes);
        }
        return Given;
    }
};

const BuildConfiguration* const Builds[] = {&KombixConfiguration, &PlivantConfiguration, &GeneralConfiguration,
                                            &PlainConsoleConfiguration};

// The bound itself: a program that only polls is stopped, one that waits for keys in between is
// not, however long it runs.
TEST(Soak, StepBoundStopsOnlyARunThatNeverWaits) {
    EXPECT_EQ(platform::RunHeadless([] {
                  for (;;) platform::KeyInputWaiting();
              },
                                    {.StepBound = 1000})
                  .ExitStatus,
              platform::ExitRunaway);

    platform::HeadlessSetup TenKeys{.StepBound = 1000};
    for (int Key = 0; Key < 10; ++Key) platform::ScriptKeys(TenKeys, "k");
    const platform::HeadlessResult Run = platform::RunHeadless(
        [] {
            for (;;) {
                for (int Poll = 0; Poll < 900; ++Poll) platform::KeyInputWaiting();
                platform::ReadKeyByte();
            }
        },
        TenKeys);
    EXPECT_EQ(Run.ExitStatus, platform::ExitInputEnded);
    EXPECT_EQ(Run.Polls, 9900);
}

// One generated run: a build, a help file and keys, run to its end.
struct SoakRun {
    const BuildConfiguration* Configuration;
    std::string File;
    std::string Keys;
    int Status;
    std::string Printed;

    // What a failure reports: enough to run it again by hand.
    std::string Given() const {
        return std::string(Configuration->ProgramTitleName) + ": status " + std::to_string(Status) +
               "\nkeys: " + Keys + "\nfile: " + testing::PrintToString(File.substr(0, 3000));
    }
};

SoakRun RunGenerated(Generator& Make, const FilesTestDirectory& Directory,
                     std::string (Generator::*NextKey)() = &Generator::Key) {
    SoakRun Run{Builds[Make.Below(4)], Make.HelpFile(), {}, 0, {}};
    const std::string_view Name = IsDedicated(*Run.Configuration) ? Run.Configuration->DedicatedFileName
                                                                  : Run.Configuration->DefaultHelpFileName;
    // A new file each time: truncating one makes the file system write it out at its close.
    std::filesystem::remove(Directory.Path / Name);
    Directory.Write(std::string(Name), Run.File);
    platform::HeadlessSetup Setup{.Directory = Directory.Name(), .StepBound = StepBound};
    Run.Keys = Make.GiveKeys(Setup, NextKey);

    const platform::HeadlessResult Result = platform::RunHeadless([&] { RunViewer(*Run.Configuration); }, Setup);
    Run.Status = Result.ExitStatus;
    Run.Printed = Result.Printer;
    return Run;
}

TEST(Soak, EveryRunEndsInADefinedWayWithoutRunningAway) {
    FilesTestDirectory Directory;
    Generator Make;
    for (int Count = 0; Count < Runs; ++Count) {
        const SoakRun Run = RunGenerated(Make, Directory);
        const auto& Screen = platform::Machine.Screen;
        // Ctrl-C in a typed answer is a break.
        const bool Defined = (Run.Status >= platform::ExitQuit && Run.Status <= platform::ExitInputEnded) ||
                             Run.Status == platform::ExitSignalBase + 2;
        const bool ScreenInOrder = Screen.CursorRow >= 0 && Screen.CursorRow < platform::ScreenRows &&
                                   Screen.CursorColumn >= 0 && Screen.CursorColumn <= platform::ScreenColumns;
        ASSERT_TRUE(Defined && ScreenInOrder) << "run " << Count << ", cursor " << Screen.CursorRow << ","
                                              << Screen.CursorColumn << ", in " << Run.Given();
    }
}

// Keys without a character name no answer: whatever letter shares their scan code (Q, P, "?"),
// they never quit, print or show the usage screen, at the menu, at any other wait or between
// output lines. The runs end only by a help file fault or when the keys run out.
TEST(Soak, KeysWithoutACharacterNeverQuitPrintOrShowTheUsageScreen) {
    FilesTestDirectory Directory;
    Generator Make;
    for (int Count = 0; Count < Runs / 5; ++Count) {
        const SoakRun Run = RunGenerated(Make, Directory, &Generator::KeyThatNeverEnds);
        const bool EndedByItsFileOrInput = Run.Status == platform::ExitFatalFileError ||
                                           Run.Status == platform::ExitRunTimeError ||
                                           Run.Status == platform::ExitInputEnded;
        ASSERT_TRUE(EndedByItsFileOrInput && Run.Printed.empty())
            << "run " << Count << ", " << Run.Printed.size() << " bytes printed, in " << Run.Given();
    }
}

// hlpcheck reports an error in a generated file exactly when one of three runs of the viewer on
// it ends with the fatal file error screen or a run-time error report: Q at the menu, the last
// promised section, all sections (CheckerAgreement.h says why these three).
TEST(Soak, CheckerReportsAnErrorExactlyWhenTheViewerEndsWithAFault) {
    FilesTestDirectory Directory;
    Generator Make;
    int Faults = 0;
    for (int Count = 0; Count < Runs / 2; ++Count) {
        const std::string File = Make.HelpFile();
        std::filesystem::remove(Directory.Path / "KOMBIX.HLP");
        Directory.Write("KOMBIX.HLP", File);
        const agreement::Verdicts Found = agreement::Judge(Directory.Name(), StepBound);
        Faults += Found.ViewerFault() ? 1 : 0;
        ASSERT_TRUE(Found.Agree()) << "file " << Count << ": " << Found.Told()
                                   << "\nfile: " << testing::PrintToString(File.substr(0, 3000));
    }
    // The generated files hold both kinds in good number, so the agreement says something.
    EXPECT_GT(Faults, Runs / 20);
    EXPECT_LT(Faults, Runs / 2 - Runs / 20);
}

}  // namespace
}  // namespace orvex

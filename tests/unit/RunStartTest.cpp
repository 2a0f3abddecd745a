// The start of a run: nothing of one run reaches the next, and a missing host is a fault of the
// program that says so, never a call through a null hook.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "FilesTestDirectory.h"
#include "helpfile/HelpFileReader.h"
#include "platform/headless/HeadlessHost.h"
#include "shell/Viewer.h"
#include "state/ViewerState.h"
#include "textio/TextOutput.h"

namespace orvex {
namespace {

using platform::Machine;

// A run that stops at "[MORE]" leaves the records changed: the help file open with a target, the
// print column inside a line, the state in the middle of an output, keys on the screen.
TEST(RunStart, GivesEveryRecordOfTheProgramItsStartValue) {
    FilesTestDirectory Directory;
    std::string Section;
    for (int Line = 1; Line <= 30; ++Line) Section += "line " + std::to_string(Line) + "\r\n";
    Directory.Write("KOMBIX.HLP", "Issue A\r\n2\r\nPRINTOK\r\n~\r\n 1 One\r\n~\r\n" + Section + "~\r\n");
    platform::HeadlessSetup Setup{.Directory = Directory.Name()};
    platform::ScriptKeys(Setup, "1y");
    ASSERT_EQ(platform::RunHeadless([] { RunViewer(KombixConfiguration); }, Setup).ExitStatus,
              platform::ExitInputEnded);
    ASSERT_TRUE(FileIsOpen(HelpFileNumber));
    ASSERT_NE(Output.PrintColumn, 1u);
    ASSERT_EQ(State.SelectedSection, 1);
    ASSERT_TRUE(State.PrintAllowed);

    platform::StartHeadless();
    StartRun(GeneralConfiguration);
    EXPECT_EQ(&Build(), &GeneralConfiguration);
    ViewerState Fresh;
    Fresh.HelpFileName = "MAINHELP.HLP";
    EXPECT_TRUE(State == Fresh);
    EXPECT_FALSE(FileIsOpen(HelpFileNumber));
    EXPECT_EQ(EndOfFileTargetOf(HelpFileNumber), NoTarget);
    EXPECT_EQ(Output.CurrentDevice, Device::Console);
    EXPECT_EQ(Output.PrintColumn, 1u);
    EXPECT_FALSE(Machine.Fault);
    EXPECT_TRUE(Machine.TypeAhead.empty());
    EXPECT_EQ(platform::ScreenRowText(0), std::string(platform::ScreenColumns, ' '));
}

// The headless host's record is made fresh by every start: the same run twice in one process does
// the same, down to its counts of polls, waits and bells and the keys it left unused.
TEST(RunStart, TheSameHeadlessRunTwiceDoesTheSame) {
    FilesTestDirectory Directory;
    Directory.Write("KOMBIX.HLP", "Issue A\r\n2\r\nPRINTOK\r\n~\r\n 1 One\r\n~\r\nfirst\r\n~\r\n");
    platform::HeadlessSetup Setup{.Directory = Directory.Name(), .StepBound = 100000};
    platform::ScriptKeys(Setup, "9");  // no such section: the bell
    platform::ScriptKeys(Setup, "1");
    platform::ScriptKeyAtPoll(Setup, "q", 1000000);  // never typed: left over
    const auto Run = [&] { return platform::RunHeadless([] { RunViewer(KombixConfiguration); }, Setup); };
    const platform::HeadlessResult First = Run();
    ASSERT_EQ(First.ExitStatus, platform::ExitInputEnded);
    ASSERT_GT(First.Bells, 0);
    ASSERT_GT(First.Polls, 0);
    ASSERT_EQ(First.KeysLeft.size(), 1u);
    EXPECT_TRUE(Run() == First);
}

TEST(RunStart, AMissingHostOrHookIsAFaultOfTheProgram) {
    const platform::Host WithoutKeys{.PrinterBytes = [](std::string_view, std::u32string_view) {}};
    EXPECT_THROW(platform::StartMachine(WithoutKeys, ""), std::logic_error);
    Machine.Hooks = nullptr;
    EXPECT_THROW(platform::ConsoleWrite("x"), std::logic_error);
    EXPECT_THROW(platform::ReadKeyByte(), std::logic_error);
    EXPECT_THROW(platform::PrinterWrite("x"), std::logic_error);
}

}  // namespace
}  // namespace orvex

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

// Text output: the device switch rule, the shared print column and the number forms.
#include <gtest/gtest.h>

#include "platform/headless/HeadlessHost.h"
#include "textio/Termination.h"
#include "textio/TextOutput.h"

namespace orvex {
namespace {

// Each test starts a fresh headless session and fresh services before it runs.
class TextOutputTest : public testing::Test {
protected:
    void SetUp() override {
        platform::StartHeadless();
        StartServices();
    }

    // Bound once at construction. NumberForms restarts the session for every case and still reads
    // each case's output through this reference.
    const platform::HeadlessResult& Headless = platform::HeadlessSoFar();
};

// A number is written with a leading blank, or a minus sign if negative, and a trailing blank, and
// the column moves past every byte: " 12 " is 4 bytes, so the column goes from 1 to 5. The line
// form has no trailing blank, ends with CR LF and puts the column back at 1.
TEST_F(TextOutputTest, NumberForms) {
    struct Case {
        void (*Write)(std::int16_t);
        std::int16_t Number;
        const char* Bytes;
        std::uint32_t Column;
    };
    for (const Case& Each : {Case{WriteNumber, 0, " 0 ", 4}, Case{WriteNumber, -5, "-5 ", 4},
                             Case{WriteNumber, 12, " 12 ", 5}, Case{WriteNumber, -32768, "-32768 ", 8},
                             Case{WriteNumberLine, 10, " 10\r\n", 1}, Case{WriteNumberLine, 3, " 3\r\n", 1}}) {
        // Restarting here leaves only this case's bytes on the console.
        platform::StartHeadless();
        StartServices();
        Each.Write(Each.Number);
        EXPECT_EQ(Headless.Console, Each.Bytes);
        EXPECT_EQ(Output.PrintColumn, Each.Column) << Each.Bytes;
    }
}

TEST_F(TextOutputTest, StartedLineEndsOnTheDeviceBeingLeft) {
    WriteText("abc");
    // The column is past 1, so leaving the console ends its started line with CR LF and resets the
    // column.
    SelectDevice(Device::Printer);
    EXPECT_EQ(Headless.Console, "abc\r\n");
    EXPECT_EQ(Headless.Printer, "");
    EXPECT_EQ(Output.PrintColumn, 1u);
    WriteText("page");
    SelectDevice(Device::Printer);  // already current: nothing, whatever the column
    EXPECT_EQ(Headless.Printer, "page");
    SelectDevice(Device::Console);
    EXPECT_EQ(Headless.Printer, "page\r\n");
    EXPECT_EQ(Headless.Console, "abc\r\n");
}

TEST_F(TextOutputTest, SwitchAfterAnEndedLineWritesNothing) {
    SelectDevice(Device::Printer);
    WriteLine("line");
    SelectDevice(Device::Console);
    EXPECT_EQ(Headless.Printer, "line\r\n");
    EXPECT_EQ(Headless.Console, "");
}

// An empty write leaves the column at 1. Each of the 300 form feeds advances it by one without any
// effect on the column, giving 1 + 300 = 301.
TEST_F(TextOutputTest, EveryByteCountsAndLeavesUnchanged) {
    WriteText("");
    EXPECT_EQ(Output.PrintColumn, 1u);
    const std::string Bytes(300, '\x0c');
    SelectDevice(Device::Printer);
    WriteText(Bytes);
    EXPECT_EQ(Output.PrintColumn, 301u);
    EXPECT_EQ(Headless.Printer, Bytes);
    SelectDevice(Device::Console);
    EXPECT_EQ(Headless.Printer, Bytes + "\r\n");
}

// The error report goes to the console even though the printer is current, and the printer's half
// line gets no CR LF because the run ends there.
TEST_F(TextOutputTest, ErrorReportGoesToTheConsoleWhileThePrinterIsCurrent) {
    const platform::HeadlessResult Run = platform::RunHeadless([] {
        StartServices();
        SelectDevice(Device::Printer);
        WriteText("half a line");
        FatalError(ErrorCode::OE, static_cast<CodeLocation>(0x0A3F));
    });
    EXPECT_EQ(Run.ExitStatus, platform::ExitRunTimeError);
    EXPECT_EQ(Run.Printer, "half a line");
    EXPECT_EQ(Run.Console, "\r\nERROR OE AT IP 0A3FH");
}

}  // namespace
}  // namespace orvex

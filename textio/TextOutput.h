// The one path for the program's text: console or printer, with one shared print column.
// Every byte leaves at once, unchanged, in order.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvex {

enum class Device { Console, Printer };

struct TextOutput {
    Device CurrentDevice = Device::Console;  // where the next byte goes
    std::uint32_t PrintColumn = 1;           // one more than the bytes written since the last line end
};

extern TextOutput Output;

void ResetTextOutput();
void WriteText(std::string_view Text);
// Text from outside, such as a name typed by the user, whose every byte is a character: on the
// console a control byte shows as its glyph and acts on nothing; the printer gets the bytes.
void WriteGlyphs(std::string_view Text);
void WriteLine(std::string_view Text);
void EndLine();
// Sign place (blank or "-"), the digits, then one blank.
void WriteNumber(std::int16_t Number);
// Sign place and digits, then a line end.
void WriteNumberLine(std::int16_t Number);
// A started line is ended on the device being left before the other one becomes current.
void SelectDevice(Device Wanted);
// A printer run is over: the printer device gets the end of the job (a spooler prints it).
void EndPrinterRun();
// True once the printer device failed in this run (the failure was shown to the user): nothing
// written to the printer since reached the paper.
bool PrinterFailed();
// The printer bytes held so far go to the device now, so that a failure is shown here: true
// while the run prints, false once it failed.
bool FlushPrinter();

}  // namespace orvex

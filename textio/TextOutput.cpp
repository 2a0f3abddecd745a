// Console and printer output with the shared print column.
#include "textio/TextOutput.h"

#include <string>

#include "platform/Pc.h"
#include "textio/KeptCharacters.h"

namespace orvex {

// The current device and the print column, shared by every write; PrintColumn is 1 at a line's
// start.
TextOutput Output;

namespace {

// The bytes go with the characters that the help file's stand-ins among them keep.
void Emit(std::string_view Bytes) {
    const LineCharacters Characters = CharactersOfText(Bytes);
    if (Output.CurrentDevice == Device::Console)
        platform::ConsoleWrite(Bytes, Characters);
    else
        platform::PrinterWrite(Bytes, Characters);
}

std::string DecimalForm(std::int16_t Number) {
    // Widened to int so that -32768 can be negated: -32768 gives "-32768", 5 gives " 5".
    const int Value = Number;
    return (Value < 0 ? "-" : " ") + std::to_string(Value < 0 ? -Value : Value);
}

}  // namespace

void ResetTextOutput() {
    Output = TextOutput{};
    ForgetLineCharacters();
}

void WriteText(std::string_view Text) {
    if (Text.empty()) return;
    Emit(Text);
    // The column advances by bytes, one per code page 437 glyph.
    Output.PrintColumn += static_cast<std::uint32_t>(Text.size());
}

void WriteGlyphs(std::string_view Text) {
    // Only the console has a separate glyph path; it skips Emit, so no kept characters go with
    // these bytes.
    if (Output.CurrentDevice != Device::Console) return WriteText(Text);
    if (Text.empty()) return;
    platform::ConsoleWriteGlyphs(Text);
    Output.PrintColumn += static_cast<std::uint32_t>(Text.size());
}

void EndLine() {
    Emit("\r\n");
    Output.PrintColumn = 1;
}

void WriteLine(std::string_view Text) {
    WriteText(Text);
    EndLine();
}

// A trailing blank follows: 42 writes " 42 ", four columns.
void WriteNumber(std::int16_t Number) { WriteText(DecimalForm(Number) + ' '); }

void WriteNumberLine(std::int16_t Number) { WriteLine(DecimalForm(Number)); }

void SelectDevice(Device Wanted) {
    if (Wanted == Output.CurrentDevice) return;
    // A partly written line is ended on the old device, so the new one starts at column 1.
    if (Output.PrintColumn != 1) EndLine();
    Output.CurrentDevice = Wanted;
}

void EndPrinterRun() { platform::PrinterRunEnded(); }

bool PrinterFailed() { return platform::PrinterRunFailed(); }

bool FlushPrinter() {
    platform::PrinterFlush();
    return !platform::PrinterRunFailed();
}

}  // namespace orvex

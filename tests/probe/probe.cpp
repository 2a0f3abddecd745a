// A small program for the end-to-end tests of the terminal host: a reverse-video row, every
// byte value through the console, console text full of terminal escape sequences, then the PC
// codes of the keys pressed until q.
#include <string>

#include "platform/Pc.h"
#include "platform/terminal/TerminalHost.h"
#include "screen/ScreenControl.h"
#include "textio/Termination.h"
#include "textio/TextOutput.h"

namespace {

void Probe() {
    orvex::StartServices();
    orvex::ClearScreen();
    std::string Title = " ORVEX TERMINAL PROBE";
    Title.resize(78, ' ');
    orvex::WriteReverse(Title + "<>");
    orvex::EndLine();

    // Every byte 0 to 255, 32 to a line: the controls among them act, the rest show as glyphs.
    for (int First = 0; First < 256; First += 32) {
        std::string Bytes;
        for (int Byte = First; Byte < First + 32; ++Byte) Bytes += static_cast<char>(Byte);
        orvex::WriteLine(Bytes);
    }

    // A title change, a colour, a screen clear and a terminal reset: all must show as glyphs.
    orvex::WriteLine("esc:\x1b]0;PWNED\x07|\x1b[31mred|\x1b[2J|\x1b" "c|end");

    orvex::WriteText("keys:");
    for (;;) {
        const std::uint8_t Key = orvex::platform::ReadKeyByte();
        if (Key == 'q') return;
        orvex::WriteText(" " + std::to_string(Key));
    }
}

}  // namespace

int main(int ArgumentCount, char** Arguments) {
    return orvex::platform::RunInTerminal(ArgumentCount, Arguments, "ORVEX", Probe);
}

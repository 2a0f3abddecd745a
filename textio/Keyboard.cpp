// Keyboard services over the PC's type-ahead queue and line input.
#include "textio/Keyboard.h"

#include "platform/Pc.h"
#include "textio/TextOutput.h"

namespace orvex {

bool KeyWaiting() { return platform::KeyInputWaiting(); }

std::uint8_t ReadKey() {
    const std::uint8_t Key = platform::ReadKeyByte();
    // The scan code goes with its 0: read alone it would pass for the letter of the same code
    // (the Down arrow for P, PgDn for Q).
    if (Key == NoCharacter) platform::ReadKeyByte();
    return Key;
}

std::string InputLine(std::string_view Prompt) {
    // The prompt goes straight to the console and leaves the print column alone.
    platform::ConsoleWrite(std::string(Prompt) + ' ');
    std::string Line = platform::ReadBufferedLine(LineInputRoom);
    platform::ConsoleWrite("\r\n");
    Output.PrintColumn = 1;
    return Line;
}

}  // namespace orvex

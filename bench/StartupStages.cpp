// The parts of a start-up, each as a program of its own, linked as the viewers are, so that the
// benchmark can tell what the time from start to quit goes to:
//   orvex_startup exit    ends at once: starting a process of this size and its libraries
//   orvex_startup host    the terminal host taken and given back, with nothing drawn
//   orvex_startup frame   the host, twenty lines of text, one key wait (one frame), the end
#include <string_view>

#include "platform/Pc.h"
#include "platform/terminal/TerminalHost.h"

namespace {

void NothingDrawn() {}

void OneFrame() {
    for (int Line = 0; Line < 20; ++Line) orvex::platform::ConsoleWrite("      a line of a menu block\r\n");
    orvex::platform::ReadKeyByte();
}

}  // namespace

int main(int ArgumentCount, char** Arguments) {
    const std::string_view Stage = ArgumentCount > 1 ? Arguments[1] : "";
    if (Stage == "host") return orvex::platform::RunInTerminal(1, Arguments, "ORVEX", NothingDrawn);
    if (Stage == "frame") return orvex::platform::RunInTerminal(1, Arguments, "ORVEX", OneFrame);
    return 0;
}

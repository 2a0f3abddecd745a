// Placeholder until the terminal host lands.
#include "platform/terminal/TerminalHost.h"

namespace orvex::platform {
int RunInTerminal(int, char**, void (*)()) { return 1; }
}  // namespace orvex::platform

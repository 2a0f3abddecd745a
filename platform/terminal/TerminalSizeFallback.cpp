// Without ncurses' use_tioctl the display asks the terminal for its size once the screen is made.
#include "platform/terminal/TerminalSize.h"

namespace orvex::platform {

void SizeFromTerminal() {}

}  // namespace orvex::platform

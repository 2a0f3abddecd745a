// ncurses' use_tioctl (platform/terminal/TerminalSizeFallback.cpp stands in without it).
#include "platform/terminal/TerminalSize.h"

#include <curses.h>

namespace orvex::platform {

void SizeFromTerminal() { use_tioctl(TRUE); }

}  // namespace orvex::platform

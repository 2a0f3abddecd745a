// The three ways the viewer ends by itself: the usage screen, the fatal file error screen and
// the quit. None clears the screen; each closes the help file and never returns.
#pragma once

namespace orvex {

[[noreturn]] void UsageScreen();
[[noreturn]] void FatalFileError();
[[noreturn]] void QuitProgram();

}  // namespace orvex

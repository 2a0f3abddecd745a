// Where the program called a service that can stop it: each call site keeps one fixed number,
// shown in the error report as four hexadecimal digits.
#pragma once

#include <cstdint>

namespace orvex {

enum class CodeLocation : std::uint16_t {
    // Text operations of the viewer
    CommandLineCut = 0x0142,
    TitleLineCut = 0x0B36,
    // The help file: opens, reads and closes
    StartupOpen = 0x0215,
    ReopenClose = 0x0394,
    ReopenOpen = 0x03A7,
    HelpFileRead = 0x0461,
    ProgramEndClose = 0x0C0E,
    // Services used only by tests and tools
    Unplaced = 0xFFF0,
};

}  // namespace orvex

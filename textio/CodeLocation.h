// Where the program called a service that can stop it: each call site keeps one fixed number,
// shown in the error report as four hexadecimal digits.
#pragma once

#include <cstdint>

namespace orvex {

enum class CodeLocation : std::uint16_t {
    // The general build's command line
    CommandLineQuestionMark = 0x0131,
    CommandLineBackslash = 0x0139,
    CommandLineAsterisk = 0x0141,
    CommandLineFullStop = 0x0149,
    CommandLineCutAtFullStop = 0x0152,
    CommandLineColon = 0x015A,
    CommandLineCutName = 0x0163,
    // The help file: opens, reads and closes
    StartupOpen = 0x0215,
    ReopenClose = 0x0394,
    ReopenOpen = 0x03A7,
    HelpFileRead = 0x0461,
    // The menu answer
    MenuQuit = 0x0712,
    MenuUsage = 0x071C,
    MenuPrinter = 0x0726,
    MenuScreen = 0x0730,
    MenuAllSections = 0x073A,
    // The program's end
    ProgramEndClose = 0x0C0E,
    // Services called only by tests and tools
    Unplaced = 0xFFF0,
};

}  // namespace orvex

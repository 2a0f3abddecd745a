// The constants a program is built with: its title pieces, the help file it is bound to, and
// whether prompts and status lines are placed with screen control.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvex {

struct BuildConfiguration {
    std::string_view ProgramTitleName;      // 8 characters, first piece of the title bar
    std::string_view EditionText;           // 33 characters
    std::string_view VersionText;           // 14 characters
    std::string_view NoticeText;            // 25 characters, the last piece
    std::string_view DedicatedFileName;     // the help file a dedicated build is bound to; empty in the general build
    std::string_view DedicatedProgramFile;  // named in the fatal file error instructions
    std::string_view DedicatedCommand;      // named in the same instructions
    std::string_view DefaultHelpFileName;   // the general build's file when its command line is empty
    bool ScreenControlEnabled;              // prompts, status lines and the legend placed on the screen
    std::string_view BellText;              // the bell, sent ahead of error messages
    std::int16_t ScreenLinesPerPage;        // section lines per screenful
    std::int16_t PrinterLinesPerPage;       // section lines per printed page
};

// A build is dedicated exactly when it is bound to a help file.
constexpr bool IsDedicated(const BuildConfiguration& Configuration) { return !Configuration.DedicatedFileName.empty(); }

// The program's name as its user types it and its notices give it: a dedicated build's command,
// else the general build's.
constexpr std::string_view CommandName(const BuildConfiguration& Configuration) {
    return IsDedicated(Configuration) ? Configuration.DedicatedCommand : "ORVEX";
}

extern const BuildConfiguration KombixConfiguration;
extern const BuildConfiguration PlivantConfiguration;
extern const BuildConfiguration GeneralConfiguration;
// The general build with screen control off: prompts and legends as plain console text.
extern const BuildConfiguration PlainConsoleConfiguration;

}  // namespace orvex

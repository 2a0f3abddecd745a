// The viewer's one program-wide record of run-time state, shared by the shell, the help file
// reader, the menu and the section output; the configuration of the running program; and the
// start of a run, which gives every record of the program its start value.
#pragma once

#include <cstdint>

#include "state/BuildConfiguration.h"
#include "textio/Text.h"

namespace orvex {

enum class OutputChoice { Screen, Printer };

// The answer to the pause question: not asked yet, Y (stop after each screenful or page) or N.
enum class PauseChoice { NotAsked, Yes, No };

struct ViewerState {
    Text HelpFileName;                           // the help file every open and re-open uses
    Text FileDateLine;                           // the help file's first non-comment line, read once
    std::int16_t SectionCount = 0;               // the count line's value: one more than the sections
    bool PrintAllowed = false;                   // a "PRINTOK" line was seen; never switched off
    bool MenuPassDone = false;                   // the menu pass has run since start-up
    OutputChoice OutputDevice = OutputChoice::Screen;  // where section text goes (the user's choice)
    bool AllSections = false;                    // the output request is for all sections
    std::int16_t SelectedSection = 0;            // the section asked for; SectionCount for all
    Text MenuAnswer;                             // the last menu answer, upper-cased
    PauseChoice PauseAnswer = PauseChoice::NotAsked;
    std::int16_t LinesPerPage = 0;               // section lines per screenful or printed page
    std::int16_t PageNumber = 0;                 // the printed page in progress
    std::int16_t CurrentSection = 0;             // the section being written
    std::int16_t LineCount = 0;                  // lines counted since the screenful or page began
    Text HelpFileTitle;                          // the title from the help file's title line

    bool operator==(const ViewerState&) const = default;
};

extern ViewerState State;

// The configuration of the running program. There is none before StartRun: reaching for it then
// is a fault of the program (std::logic_error).
const BuildConfiguration& Build();

// A run of the program starts: the text services take their start values (the console current
// at column 1, no file open, no end-of-file target), the configuration takes effect and the state
// takes its start values, the help file being the bound one in a dedicated build and the default
// one in the general build. The machine is the host's to start (platform::StartMachine); the
// reader starts again at every open.
void StartRun(const BuildConfiguration& Configuration);

}  // namespace orvex

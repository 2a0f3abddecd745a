// The viewer's one program-wide record of run-time state, shared by the shell, the help file
// reader, the menu and the section output.
#pragma once

#include <cstdint>

#include "state/BuildConfiguration.h"
#include "textio/Text.h"

namespace orvex {

enum class OutputChoice { Screen, Printer };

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
    Text PauseAnswer;                            // "Y", "N" or empty (not asked yet)
    std::int16_t LinesPerPage = 0;               // section lines per screenful or printed page
    std::int16_t PageNumber = 0;                 // the printed page in progress
    std::int16_t CurrentSection = 0;             // the section being written
    std::int16_t LineCount = 0;                  // lines counted since the screenful or page began
    Text HelpFileTitle;                          // the title from the help file's title line
};

extern ViewerState State;

// The configuration takes effect and the state takes its start values: the help file is the
// bound one in a dedicated build and the default one in the general build.
void StartViewerState(const BuildConfiguration& Configuration);

}  // namespace orvex

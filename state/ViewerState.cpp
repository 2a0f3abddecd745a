// The viewer state and its start values.
#include "state/ViewerState.h"

namespace orvex {

ViewerState State;

void StartViewerState(const BuildConfiguration& Configuration) {
    Build = &Configuration;
    State = ViewerState{};
    State.HelpFileName = Text(IsDedicated(Configuration) ? Configuration.DedicatedFileName
                                                         : Configuration.DefaultHelpFileName);
}

}  // namespace orvex

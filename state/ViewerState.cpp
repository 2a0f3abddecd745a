// The viewer state, the running configuration, and the start of a run.
#include "state/ViewerState.h"

#include <stdexcept>

#include "textio/Termination.h"

namespace orvex {

ViewerState State;

namespace {
const BuildConfiguration* Running = nullptr;
}  // namespace

const BuildConfiguration& Build() {
    if (!Running) throw std::logic_error("the build configuration was read before a run started (StartRun)");
    return *Running;
}

void StartRun(const BuildConfiguration& Configuration) {
    StartServices();
    Running = &Configuration;
    State = ViewerState{};
    State.HelpFileName = Text(IsDedicated(Configuration) ? Configuration.DedicatedFileName
                                                         : Configuration.DefaultHelpFileName);
}

}  // namespace orvex

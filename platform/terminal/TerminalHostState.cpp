// The pointer to the terminal host's record of the run under way.
#include "platform/terminal/TerminalHostState.h"

namespace orvex::platform {

std::atomic<TerminalHostState*> HostInUse{nullptr};

static_assert(std::atomic<TerminalHostState*>::is_always_lock_free, "a signal handler reads the record's pointer");

}  // namespace orvex::platform

// A pipe closed on exec in one step (platform/ClosingPipeFallback.cpp stands in without pipe2).
#include "platform/ClosingPipe.h"

#include <fcntl.h>
#include <unistd.h>

namespace orvex::platform {

int MakePipe(int (&Ends)[2]) { return ::pipe2(Ends, O_CLOEXEC); }

}  // namespace orvex::platform

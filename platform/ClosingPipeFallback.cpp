// A pipe closed on exec where the system has no pipe2: pipe, then FD_CLOEXEC on each end.
#include "platform/ClosingPipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace orvex::platform {

// No program is started between the two steps: this program starts them all, one at a time.
int MakePipe(int (&Ends)[2]) {
    if (::pipe(Ends) != 0) return -1;
    if (::fcntl(Ends[0], F_SETFD, FD_CLOEXEC) == 0 && ::fcntl(Ends[1], F_SETFD, FD_CLOEXEC) == 0) return 0;
    const int Error = errno;
    ::close(Ends[0]);
    ::close(Ends[1]);
    errno = Error;
    return -1;
}

}  // namespace orvex::platform

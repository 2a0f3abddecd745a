// The race-free wait where the system has no ppoll: the self-pipe. A handler that runs once the
// caller's mask is lifted writes to a pipe that the same poll watches, so it cannot be missed.
#include "platform/SignalWait.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>

namespace orvex::platform {

namespace {

// The pipe's ends, made at the first wait and kept for the life of the process; -1 before. Both
// ends never block: a full pipe already wakes the wait, and draining stops when it is empty.
volatile sig_atomic_t WakeRead = -1;
volatile sig_atomic_t WakeWrite = -1;

// An end of the pipe moved above the standard descriptors (one of them may be closed, and the
// program must not take its own pipe for its input), closed on exec, never blocking.
int PlacedEnd(int End) {
    const int Placed = ::fcntl(End, F_DUPFD_CLOEXEC, 3);
    ::close(End);
    if (Placed < 0) return -1;
    const int Flags = ::fcntl(Placed, F_GETFL);
    if (Flags < 0 || ::fcntl(Placed, F_SETFL, Flags | O_NONBLOCK) != 0) {
        ::close(Placed);
        return -1;
    }
    return Placed;
}

bool MakeWakePipe() {
    if (WakeRead >= 0) return true;
    int Ends[2];
    if (::pipe(Ends) != 0) return false;
    const int Read = PlacedEnd(Ends[0]);
    const int Write = PlacedEnd(Ends[1]);
    if (Read < 0 || Write < 0) {
        if (Read >= 0) ::close(Read);
        if (Write >= 0) ::close(Write);
        return false;
    }
    WakeRead = Read;
    WakeWrite = Write;
    return true;
}

void DrainWakePipe() {
    std::array<char, 64> Bytes;
    while (::read(WakeRead, Bytes.data(), Bytes.size()) > 0) {
    }
}

}  // namespace

int PollWithSignalMask(pollfd* Watch, nfds_t Count, std::int64_t TimeoutMs, const sigset_t& Mask) {
    // The descriptors and the pipe, in one poll; a wait for more than a few is not ours.
    std::array<pollfd, 8> All{};
    if (Count >= All.size() || !MakeWakePipe()) {
        errno = EINVAL;
        return -1;
    }
    for (nfds_t Each = 0; Each < Count; ++Each) All[Each] = Watch[Each];
    All[Count] = pollfd{WakeRead, POLLIN, 0};
    // While the caller still blocks the signals, the bytes of handlers that ran before its look
    // are cleared: what they noted, it has seen.
    DrainWakePipe();
    sigset_t Before;
    ::sigprocmask(SIG_SETMASK, &Mask, &Before);
    const int Timeout = TimeoutMs < 0 ? -1 : static_cast<int>(TimeoutMs < INT_MAX ? TimeoutMs : INT_MAX);
    int Result = ::poll(All.data(), Count + 1, Timeout);
    const int Error = errno;
    ::sigprocmask(SIG_SETMASK, &Before, nullptr);
    if (Result > 0 && (All[Count].revents & POLLIN) != 0) {
        DrainWakePipe();
        errno = EINTR;
        return -1;
    }
    for (nfds_t Each = 0; Each < Count; ++Each) Watch[Each].revents = All[Each].revents;
    errno = Error;
    return Result;
}

void WakeSignalWait() {
    const int Write = WakeWrite;
    if (Write < 0) return;
    const int SavedErrno = errno;
    const char Byte = 0;
    [[maybe_unused]] const ssize_t Written = ::write(Write, &Byte, 1);
    errno = SavedErrno;
}

}  // namespace orvex::platform

// Standard input and output read and written as bytes, every interrupted call tried again.
#include "platform/ByteStreams.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace orvex::platform {

BlockRead ReadStandardInput(std::uint8_t* Buffer, std::size_t Size) {
    for (;;) {
        const ssize_t Count = read(STDIN_FILENO, Buffer, Size);
        // Count 0 is the end of input; any error other than an interruption comes back with its
        // errno and no bytes.
        if (Count >= 0) return {static_cast<std::size_t>(Count), 0};
        if (errno != EINTR) return {0, errno};
    }
}

bool WriteStandardOutput(std::string_view Bytes) {
    while (!Bytes.empty()) {
        const ssize_t Count = write(STDOUT_FILENO, Bytes.data(), Bytes.size());
        if (Count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A short write leaves the rest for the next turn of the loop.
        Bytes.remove_prefix(static_cast<std::size_t>(Count));
    }
    return true;
}

// Ignored, SIGPIPE no longer ends the process, so writing to a closed pipe fails with EPIPE and
// WriteStandardOutput returns false.
void IgnoreBrokenPipe() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace orvex::platform

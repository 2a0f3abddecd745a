// The write loop of the terminal host.
#include "platform/terminal/TerminalOutput.h"

#include <unistd.h>

#include <cerrno>

namespace orvex::platform {

bool WriteAllBytes(int Descriptor, std::string_view Bytes) {
    while (!Bytes.empty()) {
        const ssize_t Written = ::write(Descriptor, Bytes.data(), Bytes.size());
        if (Written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        Bytes.remove_prefix(static_cast<std::size_t>(Written));
    }
    return true;
}

}  // namespace orvex::platform

// The write loops of the terminal host.
#include "platform/terminal/TerminalOutput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>

#include "platform/DosFiles.h"
#include "platform/GlyphTable.h"
#include "platform/Pc.h"
#include "platform/terminal/FaultLine.h"

#include "platform/terminal/TerminalSignals.h"

namespace orvex::platform {

bool WriteAllBytes(int Descriptor, std::string_view Bytes) {
    while (!Bytes.empty()) {
        const ssize_t Written = ::write(Descriptor, Bytes.data(), Bytes.size());
        if (Written < 0) {
            // Only EINTR is retried. Any other error returns false with bytes still unsent, and
            // errno is left for the caller to read.
            if (errno == EINTR) continue;
            return false;
        }
        Bytes.remove_prefix(static_cast<std::size_t>(Written));
    }
    return true;
}

int WriteOutputBytes(int Descriptor, std::string_view Bytes, void (*ActOnSignals)()) {
    while (!Bytes.empty()) {
        const ssize_t Written = ::write(Descriptor, Bytes.data(), Bytes.size());
        if (Written >= 0) {
            Bytes.remove_prefix(static_cast<std::size_t>(Written));
            // Each short write lets signals be acted on before the rest is sent.
            if (!Bytes.empty()) ActOnSignals();
        } else if (errno == EINTR) {
            ActOnSignals();
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // With no timeout this waits until the descriptor takes bytes; an interruption acts on
            // the signals, then the write is tried again.
            if (WaitForDescriptor(Descriptor, POLLOUT, -1) == WaitOutcome::Interrupted) ActOnSignals();
        } else {
            // The error number is returned rather than left in errno.
            return errno;
        }
    }
    return 0;
}

namespace {

void TellOnStandardError(const char* Invoked, const FaultNotice& Notice) {
    // The locale is set from the environment, so LocaleTakesUtf8 follows the user's settings. A
    // null program path falls back to "orvex".
    std::setlocale(LC_ALL, "");
    WriteAllBytes(STDERR_FILENO, FaultLine(ProgramName(Invoked ? Invoked : "", "orvex"), Notice, LocaleTakesUtf8()));
}

}  // namespace

int PrintOptionAnswer(const char* Invoked, std::string_view Answer) {
    if (WriteAllBytes(STDOUT_FILENO, Answer)) return ExitQuit;
    // errno still holds the failed write's error here, since WriteAllBytes stops at it.
    TellOnStandardError(Invoked, {"", 0, "standard output cannot be written: " + SystemReason(errno)});
    return ExitTerminalUnusable;
}

int PrintUnknownOption(const char* Invoked, std::string_view Argument) {
    const std::string Program = ProgramName(Invoked ? Invoked : "", "orvex");
    TellOnStandardError(Invoked, {std::string(Argument), 0, "unknown option (" + Program + " --help lists the options)"});
    return ExitUnknownOption;
}

}  // namespace orvex::platform

// An author's command run with its standard output checked to the last byte.
#include "platform/AuthorCommand.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <iostream>
#include <new>

#include "platform/BlockOutput.h"
#include "platform/DosFiles.h"
#include "platform/GlyphTable.h"

namespace orvex::platform {
namespace {

// Every byte to standard output; an interrupted write is tried again.
bool WriteStandardOutput(std::string_view Bytes, std::string& Reason) {
    while (!Bytes.empty()) {
        const ssize_t Written = write(STDOUT_FILENO, Bytes.data(), Bytes.size());
        if (Written > 0) {
            Bytes.remove_prefix(static_cast<std::size_t>(Written));
        } else if (Written < 0 && errno != EINTR) {
            Reason = SystemReason(errno);
            return false;
        }
    }
    return true;
}

}  // namespace

int RunAuthorCommand(const AuthorCommand& Command, int ArgumentCount, char** Arguments, const AuthorCommandRun& Run) {
    try {
        const std::vector<std::string> Given(Arguments + 1, Arguments + ArgumentCount);
        // Help file text is printed as UTF-8 glyphs only where the locale's characters are UTF-8;
        // the system's reasons come in the locale's language.
        std::setlocale(LC_CTYPE, "");
        std::setlocale(LC_MESSAGES, "");
        // A closed standard output stays closed to the command, and no file the command opens may
        // take its number: /dev/null holds the number, and every write fails as on the closed one.
        const bool OutputClosed = fcntl(STDOUT_FILENO, F_GETFD) < 0 && errno == EBADF;
        if (OutputClosed) {
            const int Null = open("/dev/null", O_WRONLY | O_CLOEXEC);
            if (Null >= 0 && Null != STDOUT_FILENO) {
                dup2(Null, STDOUT_FILENO);
                close(Null);
            }
        }
        BlockOutput Output([OutputClosed](std::string_view Bytes, std::string& Reason) {
            if (!OutputClosed) return WriteStandardOutput(Bytes, Reason);
            Reason = SystemReason(EBADF);
            return false;
        });
        std::ostream Out(&Output);
        const int Status = Run(Given, LocaleTakesUtf8(), Out, std::cerr);
        if (Output.Flush()) return Status;
        std::cerr << Command.Program << ": standard output: " << Output.Failure() << '\n';
        return Command.OutputFailed;
    } catch (const std::bad_alloc&) {
        std::cerr << Command.Program << ": out of memory\n";
        return Command.OutOfMemory;
    }
}

std::optional<FileIdentity> StandardOutputIdentity() { return IdentityOfDescriptor(STDOUT_FILENO); }

}  // namespace orvex::platform

// Opening a named file for an author's command without waiting, checked on its descriptor.
#include "platform/NamedFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace orvex::platform {
namespace {

// What a file that is not a regular one is, in the words of a message.
std::string KindOf(mode_t Mode) {
    if (S_ISDIR(Mode)) return "a directory";
    if (S_ISFIFO(Mode)) return "a FIFO";
    if (S_ISCHR(Mode) || S_ISBLK(Mode)) return "a device";
    if (S_ISSOCK(Mode)) return "a socket";
    return "of another kind";
}

}  // namespace

NamedFile OpenNamedFile(const std::string& Path) {
    if (Path == "-") return {STDIN_FILENO, {}, false};
    const int Descriptor = open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (Descriptor < 0) return {-1, "cannot be opened: " + SystemReason(errno)};
    struct stat Info {};
    if (fstat(Descriptor, &Info) != 0) {
        const int Error = errno;
        close(Descriptor);
        return {-1, "cannot be opened: " + SystemReason(Error)};
    }
    if (!S_ISREG(Info.st_mode)) {
        close(Descriptor);
        return {-1, "not a regular file: " + KindOf(Info.st_mode)};
    }
    // O_NONBLOCK changes nothing in the reads of a regular file.
    return {Descriptor, {}, true};
}

BlockRead ReadNamedFile(const NamedFile& File, std::uint8_t* Buffer, std::size_t Size) {
    for (;;) {
        const ssize_t Count = read(File.Descriptor, Buffer, Size);
        if (Count >= 0) return {static_cast<std::size_t>(Count), 0};
        if (errno != EINTR) return {0, errno};
    }
}

void CloseNamedFile(NamedFile& File) {
    if (File.Owned) close(File.Descriptor);
    File.Owned = false;
    File.Descriptor = -1;
}

}  // namespace orvex::platform

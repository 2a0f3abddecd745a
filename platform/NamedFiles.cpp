// Opening a named file for an author's command without waiting, checked on its descriptor.
#include "platform/NamedFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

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

bool RewindNamedFile(NamedFile& File) {
    if (lseek(File.Descriptor, 0, SEEK_SET) == 0) return true;
    File.Failure = "cannot be read again: " + SystemReason(errno);
    return false;
}

namespace {

// A file of no name in the directory for temporary files: gone once closed, whatever ends the command.
int OpenTemporary() {
    const char* Directory = std::getenv("TMPDIR");
    const std::string Place = Directory && *Directory ? Directory : "/tmp";
    const int Descriptor = open(Place.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (Descriptor >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) return Descriptor;
    // A file system without nameless files: a named one, its name removed at once.
    std::string Template = Place + "/hlpexport-XXXXXX";
    const int Named = mkostemp(Template.data(), O_CLOEXEC);
    if (Named >= 0) unlink(Template.c_str());
    return Named;
}

}  // namespace

bool CopyStandardInput(NamedFile& File) {
    if (File.Owned) return true;
    const int Copy = OpenTemporary();
    if (Copy < 0) {
        File.Failure = "cannot be kept in a temporary file: " + SystemReason(errno);
        return false;
    }
    std::vector<std::uint8_t> Block(1 << 16);
    for (;;) {
        const BlockRead Read = ReadNamedFile(File, Block.data(), Block.size());
        if (Read.Error != 0) {
            File.Failure = "cannot be read: " + SystemReason(Read.Error);
            close(Copy);
            return false;
        }
        if (Read.Count == 0) break;
        for (std::size_t Written = 0; Written < Read.Count;) {
            const ssize_t Count = write(Copy, Block.data() + Written, Read.Count - Written);
            if (Count < 0 && errno == EINTR) continue;
            if (Count < 0) {
                File.Failure = "cannot be kept in a temporary file: " + SystemReason(errno);
                close(Copy);
                return false;
            }
            Written += static_cast<std::size_t>(Count);
        }
    }
    File = {Copy, {}, true};
    return RewindNamedFile(File);
}

void CloseNamedFile(NamedFile& File) {
    if (File.Owned) close(File.Descriptor);
    File.Owned = false;
    File.Descriptor = -1;
}

}  // namespace orvex::platform

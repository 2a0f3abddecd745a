// The DOS file services on this host: a directory scan instead of a path, regular files only,
// opened so that nothing but a regular file is ever read, block reads with read(2), and the
// files held open, known by device and inode.
#include "platform/DosFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Pc.h"

namespace orvex::platform {

namespace {

// The descriptors opened here and not yet closed: the help file, and at most a few more.
std::vector<int> OpenDescriptors;

std::string_view WithoutTrailingBlanks(std::string_view Field) {
    const auto Last = Field.find_last_not_of(' ');
    return Last == std::string_view::npos ? std::string_view{} : Field.substr(0, Last + 1);
}

// NAME.EXT as a directory entry would spell it; no dot when the extension is blank.
std::string EntryNameFor(std::string_view Name, std::string_view Extension) {
    std::string Wanted(WithoutTrailingBlanks(Name));
    const auto Ext = WithoutTrailingBlanks(Extension);
    if (!Ext.empty()) {
        Wanted += '.';
        Wanted += Ext;
    }
    return Wanted;
}

// Only a to z change; every other byte, 128 to 255 included, stays as it is.
std::string UpperCased(std::string_view Entry) {
    std::string Upper(Entry);
    for (char& Byte : Upper)
        if (Byte >= 'a' && Byte <= 'z') Byte = static_cast<char>(Byte - 'a' + 'A');
    return Upper;
}

// A wanted name that no single directory entry can carry, or that names the directory itself
// or its parent, matches nothing, so it can never lead anywhere else. Nor does a name whose
// name field is empty: ".HLP" is no DOS name, so it never finds a file of that spelling.
bool CanBeAnEntry(std::string_view Name, const std::string& Wanted) {
    return !WithoutTrailingBlanks(Name).empty() && Wanted != "." && Wanted != ".." &&
           Wanted.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

bool EntryMatches(std::string_view Entry, const std::string& Wanted) {
    return Entry.size() == Wanted.size() && UpperCased(Entry) == Wanted;
}

struct DirectoryScan {
    DIR* Stream = nullptr;
    explicit DirectoryScan(const std::string& Path) : Stream(opendir(Path.c_str())) {}
    ~DirectoryScan() {
        if (Stream) closedir(Stream);
    }
    DirectoryScan(const DirectoryScan&) = delete;
    DirectoryScan& operator=(const DirectoryScan&) = delete;
};

// The entries whose upper-cased name is the wanted one, best first. Byte order puts the exact
// upper-case spelling ahead of every other, as upper-case letters sort before lower-case ones.
std::vector<std::string> MatchingEntries(DIR* Stream, const std::string& Wanted) {
    std::vector<std::string> Matches;
    while (const dirent* Entry = readdir(Stream)) {
        const std::string_view EntryName(Entry->d_name);
        if (EntryMatches(EntryName, Wanted)) Matches.emplace_back(EntryName);
    }
    std::sort(Matches.begin(), Matches.end());  // std::string compares chars as unsigned bytes
    return Matches;
}

// Follows links; a dangling link or a loop is not a regular file.
bool IsRegularEntry(int DirectoryDescriptor, const std::string& Entry) {
    struct stat Info {};
    return fstatat(DirectoryDescriptor, Entry.c_str(), &Info, 0) == 0 && S_ISREG(Info.st_mode);
}

// Opens without waiting (a FIFO swapped in after the check must not hang the open) and checks
// again on the descriptor itself, then reads block as usual. -1 when it is no regular file
// (Error 0) or the system refused it (Error says why).
int OpenRegularEntry(int DirectoryDescriptor, const std::string& Entry, int& Error) {
    Error = 0;
    if (!IsRegularEntry(DirectoryDescriptor, Entry)) return -1;
    const int Descriptor = openat(DirectoryDescriptor, Entry.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (Descriptor < 0) {
        Error = errno;
        return -1;
    }
    struct stat Info {};
    const int Flags = fcntl(Descriptor, F_GETFL);
    if (fstat(Descriptor, &Info) != 0 || !S_ISREG(Info.st_mode) || Flags < 0 ||
        fcntl(Descriptor, F_SETFL, Flags & ~O_NONBLOCK) != 0) {
        close(Descriptor);
        return -1;
    }
    return Descriptor;
}

}  // namespace

bool EntryHasDosName(std::string_view Entry, std::string_view Name, std::string_view Extension) {
    const std::string Wanted = EntryNameFor(Name, Extension);
    return CanBeAnEntry(Name, Wanted) && EntryMatches(Entry, Wanted);
}

namespace {

// The matching entries of the directory in order of preference; empty when a drive is named.
std::vector<std::string> Candidates(DirectoryScan& Scan, bool DriveNamed, std::string_view Name,
                                    std::string_view Extension) {
    const std::string Wanted = EntryNameFor(Name, Extension);
    if (DriveNamed || !CanBeAnEntry(Name, Wanted) || !Scan.Stream) return {};
    return MatchingEntries(Scan.Stream, Wanted);
}

// The lookup directory as the user knows it: as typed on the command line, else the current
// directory's full path.
std::string DirectoryShown() {
    if (!Machine.ChosenDirectory.empty()) return Machine.ChosenDirectory;
    char Resolved[PATH_MAX];
    if (realpath(Machine.FileDirectory.c_str(), Resolved)) return Resolved;
    return "the current directory";
}

long ReadFromSystem(int Descriptor, void* Buffer, std::size_t Size) { return ::read(Descriptor, Buffer, Size); }

}  // namespace

SystemReadCall SystemRead = ReadFromSystem;

std::optional<std::string> FindDosEntry(std::string_view Directory, bool DriveNamed, std::string_view Name,
                                        std::string_view Extension) {
    DirectoryScan Scan{std::string(Directory)};
    for (const std::string& Entry : Candidates(Scan, DriveNamed, Name, Extension))
        if (IsRegularEntry(dirfd(Scan.Stream), Entry)) return Entry;
    return std::nullopt;
}

std::optional<DosFile> OpenDosFile(bool DriveNamed, std::string_view Name, std::string_view Extension,
                                   std::string* Failure) {
    DirectoryScan Scan{LookupDirectory()};
    const int ScanError = errno;
    const auto Fail = [Failure](std::string Reason) -> std::optional<DosFile> {
        if (Failure) *Failure = std::move(Reason);
        return std::nullopt;
    };
    if (DriveNamed) return Fail("not found: no drive letter names a directory on this system");
    if (!Scan.Stream) return Fail("not found: the directory " + DirectoryShown() + " cannot be read: " + SystemReason(ScanError));
    const std::vector<std::string> Entries = Candidates(Scan, DriveNamed, Name, Extension);
    int RefusedError = 0;
    for (const std::string& Entry : Entries) {
        int Error = 0;
        const int Descriptor = OpenRegularEntry(dirfd(Scan.Stream), Entry, Error);
        if (Descriptor < 0) {
            if (Error != 0 && RefusedError == 0) RefusedError = Error;
            continue;
        }
        DosFile File{Descriptor, ShownPath(Entry)};
        OpenDescriptors.push_back(Descriptor);
        if (Machine.Hooks && Machine.Hooks->FileOpened) {
            try {
                Machine.Hooks->FileOpened(File.Path);
            } catch (...) {
                CloseDosFile(File);
                throw;
            }
        }
        return File;
    }
    if (RefusedError != 0) return Fail("cannot be opened: " + SystemReason(RefusedError));
    if (!Entries.empty()) return Fail("not found in " + DirectoryShown() + ": the entry of that name is no regular file");
    return Fail("not found in " + DirectoryShown());
}

BlockRead ReadDosFile(const DosFile& File, std::uint8_t* Buffer, std::size_t Size) {
    if (Machine.Hooks && Machine.Hooks->FileRead) Machine.Hooks->FileRead();
    for (;;) {
        EndIfSignalled();
        const long Count = SystemRead(File.Descriptor, Buffer, Size);
        if (Count >= 0) return {static_cast<std::size_t>(Count), 0};
        if (errno != EINTR) return {0, errno};
    }
}

BlockRead ReadDosFileAt(const DosFile& File, std::uint64_t Offset, std::uint8_t* Buffer, std::size_t Size) {
    for (;;) {
        EndIfSignalled();
        const ssize_t Count = pread(File.Descriptor, Buffer, Size, static_cast<off_t>(Offset));
        if (Count >= 0) return {static_cast<std::size_t>(Count), 0};
        if (errno != EINTR) return {0, errno};
    }
}

bool CloseDosFile(const DosFile& File) {
    std::erase(OpenDescriptors, File.Descriptor);
    // On Linux the descriptor is released even when close reports EINTR.
    return close(File.Descriptor) == 0 || errno == EINTR;
}

const std::vector<int>& OpenFileDescriptors() { return OpenDescriptors; }

bool IsSameAsOpenFile(int Descriptor) {
    struct stat Given {};
    if (fstat(Descriptor, &Given) != 0) return false;
    return std::any_of(OpenDescriptors.begin(), OpenDescriptors.end(), [&](int Open) {
        struct stat Held {};
        return fstat(Open, &Held) == 0 && Held.st_dev == Given.st_dev && Held.st_ino == Given.st_ino;
    });
}

namespace {
// strerror_r's GNU form returns the words, in the buffer or in a static text; the POSIX form
// (macOS, the BSDs, musl) returns a status and leaves the words in the buffer.
[[maybe_unused]] const char* ReasonWords(const char* Returned, const char*) { return Returned; }
[[maybe_unused]] const char* ReasonWords(int Returned, const char* Buffer) {
    return Returned == 0 ? Buffer : "unknown error";
}
}  // namespace

std::string SystemReason(int Error) {
    char Words[256] = {};
    return ReasonWords(strerror_r(Error, Words, sizeof Words), Words);
}

}  // namespace orvex::platform

// Files of the lookup directory reached by their DOS name fields: lookup, block reads, close.
//
// A name never becomes a path. The directory is scanned and an entry matches when its name,
// with a-z upper-cased, equals NAME.EXT made from the fields (trailing blanks of each field
// dropped, no dot when the extension is blank); an exact upper-case spelling wins, otherwise
// the first match in byte order. Only regular files, or links to them, match. A name with an
// empty name field, or with a drive, never matches anything on this host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

namespace orvex::platform {

struct DosFile {
    int Descriptor = -1;
    std::string Path;  // the entry as the user would name it (ShownPath)
};

// What a block read gave: Count bytes (0 at the end of the data), or the system's error number.
struct BlockRead {
    std::size_t Count = 0;
    int Error = 0;
};

// The directory entry that the fields name, if there is one (exposed for tests).
std::optional<std::string> FindDosEntry(std::string_view Directory, bool DriveNamed, std::string_view Name,
                                        std::string_view Extension);

// Whether a directory entry of that name would be found by the fields (the lookup's own match).
bool EntryHasDosName(std::string_view Entry, std::string_view Name, std::string_view Extension);

// Opens the file named by the fields in the lookup directory; nothing when it is not found or
// cannot be read, and then Failure (when given) says why in plain words.
std::optional<DosFile> OpenDosFile(bool DriveNamed, std::string_view Name, std::string_view Extension,
                                   std::string* Failure = nullptr);

// Up to Size bytes of the file from where the last read ended. A read interrupted by a signal
// that does not end the program is tried again; any other failure is an Error, never an end.
BlockRead ReadDosFile(const DosFile& File, std::uint8_t* Buffer, std::size_t Size);
// Up to Size bytes from Offset, without moving where the next ReadDosFile starts.
BlockRead ReadDosFileAt(const DosFile& File, std::uint64_t Offset, std::uint8_t* Buffer, std::size_t Size);

// The system call behind ReadDosFile; a test puts a failing one in its place.
using SystemReadCall = long (*)(int Descriptor, void* Buffer, std::size_t Size);
extern SystemReadCall SystemRead;

// False when the system refuses to close the file.
bool CloseDosFile(const DosFile& File);

// The system's own words for an error number.
std::string SystemReason(int Error);

// True when the descriptor names a file (by device and inode, so also through a hard link) that
// the program holds open through these services, such as the help file.
bool IsSameAsOpenFile(int Descriptor);
// The descriptors of the files open through these services.
const std::vector<int>& OpenFileDescriptors();

}  // namespace orvex::platform

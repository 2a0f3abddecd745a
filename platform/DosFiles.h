// Files of the current directory reached by their DOS name fields: lookup, block reads, close.
//
// A name never becomes a path. The directory is scanned and an entry matches when its name,
// with a-z upper-cased, equals NAME.EXT made from the fields (trailing blanks of each field
// dropped, no dot when the extension is blank); an exact upper-case spelling wins, otherwise
// the first match in byte order. Only regular files, or links to them, match. A drive other
// than the default never matches anything on this host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::platform {

struct DosFile {
    int Descriptor = -1;
};

// The directory entry that the fields name, if there is one (exposed for tests).
std::optional<std::string> FindDosEntry(std::string_view Directory, std::uint8_t Drive,
                                        std::string_view Name, std::string_view Extension);

// Opens the file named by the fields in Machine.FileDirectory; nothing when it is not found
// or cannot be read.
std::optional<DosFile> OpenDosFile(std::uint8_t Drive, std::string_view Name, std::string_view Extension);

// Up to Size bytes of the file; 0 at the end of its data (or when the system cannot read on).
std::size_t ReadDosFile(DosFile File, std::uint8_t* Buffer, std::size_t Size);

// False when the system refuses to close the file.
bool CloseDosFile(DosFile File);

// True when the descriptor names a file (by device and inode, so also through a hard link) that
// the program holds open through these services, such as the help file.
bool IsSameAsOpenFile(int Descriptor);

}  // namespace orvex::platform

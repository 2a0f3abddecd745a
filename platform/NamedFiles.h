// Files that an author's command (hlpcheck, hlpexport) is given by path and reads forwards once.
// Only a regular file is read: the open never waits (a FIFO without a writer, a terminal) and the
// kind of file is checked on the descriptor itself, so nothing can hold the command up. "-" is
// standard input, the one input taken whatever it is (a pipe, typically).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/DosFiles.h"

namespace orvex::platform {

struct NamedFile {
    int Descriptor = -1;  // -1 when it cannot be read; then Failure says why
    std::string Failure;  // "not a regular file: a directory", "cannot be opened: Permission denied", ...
    bool Owned = false;   // opened here (standard input is not)
};

NamedFile OpenNamedFile(const std::string& Path);

// Up to Size bytes from where the last read ended; a read interrupted by a signal is tried again.
BlockRead ReadNamedFile(const NamedFile& File, std::uint8_t* Buffer, std::size_t Size);

// Back to the file's start for one more reading; false with the reason in Failure when it cannot be.
bool RewindNamedFile(NamedFile& File);

// Standard input copied whole into a temporary file, so that it can be read more than once: the
// copy has no name (it goes when it is closed) and takes File's place; false, with the reason in
// File.Failure, when the copy cannot be made. Any other file is left as it is.
bool CopyStandardInput(NamedFile& File);

// Closes the file (standard input stays open).
void CloseNamedFile(NamedFile& File);

}  // namespace orvex::platform

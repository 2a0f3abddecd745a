// The one way the programs write a file whose name comes from the user or the environment (the
// printer file, each PDF, hlpexport's output): never through a link, only a regular file of the
// user's own with no other name, never over one of the program's inputs, and a file made whole is
// renamed into place only once it is complete.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvex::platform {

enum class WriteMode {
    Append,   // bytes added at the end of the file, which is made when missing (the printer file)
    Replace,  // a new file under a new name, renamed over the old one when complete (an export)
    NewOnly,  // a new file under a new name, given the first free name of NAME, NAME-2, ... (a PDF)
};

// A file by what the system knows it as, so that every name of it is the same file.
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// A file the program reads, and how a refusal names it ("the help file itself", "standard input").
struct InputFile {
    FileIdentity Identity;
    std::string Called;
};

// The identity of an open descriptor (standard input is 0), or nothing when the system cannot
// tell it.
std::optional<FileIdentity> IdentityOfDescriptor(int Descriptor);
// The identity of the file a path names, a link followed, or nothing when there is none.
std::optional<FileIdentity> IdentityOfPath(const std::string& Path);

struct WrittenFile {
    int Descriptor = -1;
    WriteMode Mode = WriteMode::Append;
    std::string Path;       // the name asked for; for NewOnly, after FinishWrittenFile, the name given
    std::string Temporary;  // the new file until it is finished (".NAME.XXXXXX" beside it); empty for Append
    unsigned ModeBits = 0;  // Replace: the old file's permissions, kept by the new one; 0: none was there
};

// Opens the file for writing, or nothing with the reason in Reason ("not a regular file",
// "a symbolic link", "belongs to another user", "has other names", "the help file itself", or the
// system's words): a link is never followed, a FIFO, device, socket or directory never written,
// and nothing is written to a refused file. Append opens the file itself; Replace and NewOnly
// make the new file beside it, with the permissions of the file replaced or 0666 less the umask.
std::optional<WrittenFile> OpenWrittenFile(const std::string& Path, WriteMode Mode, std::span<const InputFile> Inputs,
                                           std::string& Reason);

// Hands every byte to the system: a short write is continued, an interrupted one tried again. A
// file-size limit is the error "File too large", never the end of the program. False, with the
// system's reason, at the first failure.
bool WriteAllBytes(WrittenFile& File, std::string_view Bytes, std::string& Reason);

// The file is complete: flushed to the disk, closed, and (Replace, NewOnly) renamed into place;
// a NewOnly file never takes a name that is there already. False, with the reason, when any of
// it fails; then nothing is left of the new file and an old one stays as it was.
bool FinishWrittenFile(WrittenFile& File, std::string& Reason);

// The file is given up: closed, and a new file not yet in place removed. Nothing happens to an
// old file.
void AbandonWrittenFile(WrittenFile& File);

// Removes every new file not yet in place; only calls that a signal handler may make, for a
// program ending by a signal.
void RemoveUnfinishedFiles();

// For a program without signal handlers of its own (hlpexport): a signal that ends it removes its
// unfinished files first, then ends it as it would have.
void RemoveUnfinishedFilesOnEndingSignals();

}  // namespace orvex::platform

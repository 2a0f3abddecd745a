// Files written under a name from the user: checked on the descriptor before a byte goes out,
// appended to in place, or made whole under a name of their own and renamed into place.
#include "platform/WrittenFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <random>

#include "platform/DosFiles.h"

namespace orvex::platform {

namespace {

// New files not yet in place, kept where a signal handler can read them without a lock: a slot's
// path is complete before it is marked in use.
constexpr std::size_t UnfinishedSlots = 8;
constexpr std::size_t UnfinishedPathSize = 4096;
std::array<std::array<char, UnfinishedPathSize>, UnfinishedSlots> UnfinishedPaths{};
std::array<volatile sig_atomic_t, UnfinishedSlots> UnfinishedInUse{};

void KeepUnfinished(const std::string& Path) {
    if (Path.size() >= UnfinishedPathSize) return;
    for (std::size_t Slot = 0; Slot < UnfinishedSlots; ++Slot) {
        if (UnfinishedInUse[Slot]) continue;
        std::memcpy(UnfinishedPaths[Slot].data(), Path.c_str(), Path.size() + 1);
        UnfinishedInUse[Slot] = 1;
        return;
    }
}

void ForgetUnfinished(const std::string& Path) {
    for (std::size_t Slot = 0; Slot < UnfinishedSlots; ++Slot)
        if (UnfinishedInUse[Slot] && Path == UnfinishedPaths[Slot].data()) UnfinishedInUse[Slot] = 0;
}

FileIdentity IdentityOf(const struct stat& Info) {
    return {static_cast<std::uint64_t>(Info.st_dev), static_cast<std::uint64_t>(Info.st_ino)};
}

// Why an existing file may not be written, or nothing when it may: the rules every written file
// keeps, looked at on what the system says of it.
std::optional<std::string> RefusedExisting(const struct stat& Info, std::span<const InputFile> Inputs) {
    if (!S_ISREG(Info.st_mode)) return "not a regular file";
    for (const InputFile& Input : Inputs)
        if (Input.Identity == IdentityOf(Info)) return Input.Called;
    if (Info.st_uid != ::geteuid()) return "belongs to another user";
    if (Info.st_nlink != 1) return "has other names";
    return std::nullopt;
}

// The directory part of a path, with its "/" ("" for the current directory), and the last part.
std::pair<std::string, std::string> SplitPath(const std::string& Path) {
    const std::size_t Slash = Path.rfind('/');
    if (Slash == std::string::npos) return {"", Path};
    return {Path.substr(0, Slash + 1), Path.substr(Slash + 1)};
}

// Makes a new file ".NAME.XXXXXX" beside the path, never over anything that is there.
int MakeTemporary(const std::string& Path, unsigned ModeBits, std::string& Temporary, std::string& Reason) {
    static constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 Chance{std::random_device{}()};
    const auto [Directory, Name] = SplitPath(Path);
    std::uniform_int_distribution<std::size_t> Pick(0, Letters.size() - 1);
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        Temporary = Directory + '.' + Name + '.';
        for (int Letter = 0; Letter < 6; ++Letter) Temporary += Letters[Pick(Chance)];
        const int Descriptor = ::open(Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                                      ModeBits ? ModeBits : 0666);
        if (Descriptor >= 0) {
            KeepUnfinished(Temporary);
            // The umask does not take away from the permissions of the file it replaces.
            if (ModeBits) ::fchmod(Descriptor, ModeBits);
            return Descriptor;
        }
        if (errno != EEXIST) {
            Reason = SystemReason(errno);
            return -1;
        }
    }
    Reason = SystemReason(EEXIST);
    return -1;
}

std::optional<WrittenFile> OpenForAppend(const std::string& Path, std::span<const InputFile> Inputs,
                                         std::string& Reason) {
    // What stands there is looked at first, so that no device or FIFO is ever opened.
    struct stat Before {};
    if (::lstat(Path.c_str(), &Before) == 0 && !S_ISREG(Before.st_mode)) {
        Reason = "not a regular file";
        return std::nullopt;
    }
    const int Descriptor =
        ::open(Path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (Descriptor < 0) {
        // A link refused by O_NOFOLLOW (ELOOP, EMLINK on FreeBSD, EFTYPE on NetBSD), or a FIFO
        // put there since: told as what it is.
        const int Error = errno;
        struct stat Info {};
        const bool NotRegular = ::lstat(Path.c_str(), &Info) == 0 && !S_ISREG(Info.st_mode);
        Reason = NotRegular ? "not a regular file" : SystemReason(Error);
        return std::nullopt;
    }
    struct stat Info {};
    std::optional<std::string> Refusal;
    if (::fstat(Descriptor, &Info) != 0) Refusal = SystemReason(errno);
    if (!Refusal) Refusal = RefusedExisting(Info, Inputs);
    const int Flags = ::fcntl(Descriptor, F_GETFL);
    if (!Refusal && (Flags < 0 || ::fcntl(Descriptor, F_SETFL, Flags & ~O_NONBLOCK) != 0)) Refusal = SystemReason(errno);
    if (Refusal) {
        ::close(Descriptor);
        Reason = *Refusal;
        return std::nullopt;
    }
    WrittenFile File;
    File.Descriptor = Descriptor;
    File.Path = Path;
    return File;
}

std::optional<WrittenFile> OpenAsNew(const std::string& Path, WriteMode Mode, std::span<const InputFile> Inputs,
                                     std::string& Reason) {
    WrittenFile File;
    File.Mode = Mode;
    File.Path = Path;
    if (SplitPath(Path).second.empty()) {
        Reason = "not a regular file";
        return std::nullopt;
    }
    struct stat Info {};
    if (::lstat(Path.c_str(), &Info) == 0) {
        // A PDF never replaces a file, so what stands under its name is only passed over.
        if (Mode == WriteMode::Replace) {
            if (std::optional<std::string> Refusal = RefusedExisting(Info, Inputs)) {
                Reason = *Refusal;
                return std::nullopt;
            }
            File.ModeBits = Info.st_mode & 07777;
        }
    } else if (errno != ENOENT) {
        Reason = SystemReason(errno);
        return std::nullopt;
    }
    File.Descriptor = MakeTemporary(Path, File.ModeBits, File.Temporary, Reason);
    if (File.Descriptor < 0) return std::nullopt;
    return File;
}

// The name of the Nth file of NewOnly: NAME.EXT, then NAME-2.EXT, NAME-3.EXT, ...
std::string NumberedName(const std::string& Path, int Number) {
    if (Number == 1) return Path;
    const auto [Directory, Name] = SplitPath(Path);
    const std::size_t Dot = Name.rfind('.');
    const std::size_t StemEnd = Dot == std::string::npos || Dot == 0 ? Name.size() : Dot;
    return Directory + Name.substr(0, StemEnd) + '-' + std::to_string(Number) + Name.substr(StemEnd);
}

// Gives the new file the name, unless a file of that name is there: 0, or the error (EEXIST when
// the name is taken). A rename that refuses to replace where the system has one, else a second
// link and the new name removed.
int PlaceWithoutReplacing(const std::string& Temporary, const std::string& Name) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, Temporary.c_str(), AT_FDCWD, Name.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    if (::link(Temporary.c_str(), Name.c_str()) != 0) return errno;
    ::unlink(Temporary.c_str());
    return 0;
}

bool PlaceFile(WrittenFile& File, std::string& Reason) {
    if (File.Mode == WriteMode::Replace) {
        if (::rename(File.Temporary.c_str(), File.Path.c_str()) == 0) return true;
        Reason = SystemReason(errno);
        return false;
    }
    for (int Number = 1; Number <= 9999; ++Number) {
        const std::string Name = NumberedName(File.Path, Number);
        const int Error = PlaceWithoutReplacing(File.Temporary, Name);
        if (Error == 0) {
            File.Path = Name;
            return true;
        }
        if (Error != EEXIST) {
            Reason = SystemReason(Error);
            return false;
        }
    }
    Reason = "9999 files of that name are there already";
    return false;
}

// While a written file is open, a file-size limit makes a write fail with EFBIG instead of
// sending SIGXFSZ, which would end the program; the signal's action is as before once the last
// one is closed. Set once per file, not per write: a write costs one system call.
int FilesOpen = 0;
struct sigaction FileSizeActionBefore {};

void HoldFileSizeSignal() {
    if (FilesOpen++ > 0) return;
    struct sigaction Ignore {};
    Ignore.sa_handler = SIG_IGN;
    sigemptyset(&Ignore.sa_mask);
    ::sigaction(SIGXFSZ, &Ignore, &FileSizeActionBefore);
}

void ReleaseFileSizeSignal() {
    if (FilesOpen > 0 && --FilesOpen == 0) ::sigaction(SIGXFSZ, &FileSizeActionBefore, nullptr);
}

void OnEndingSignal(int Signal) {
    RemoveUnfinishedFiles();
    ::signal(Signal, SIG_DFL);
    ::raise(Signal);
}

}  // namespace

std::optional<FileIdentity> IdentityOfDescriptor(int Descriptor) {
    struct stat Info {};
    if (::fstat(Descriptor, &Info) != 0) return std::nullopt;
    return IdentityOf(Info);
}

std::optional<FileIdentity> IdentityOfPath(const std::string& Path) {
    struct stat Info {};
    if (::stat(Path.c_str(), &Info) != 0) return std::nullopt;
    return IdentityOf(Info);
}

std::optional<WrittenFile> OpenWrittenFile(const std::string& Path, WriteMode Mode, std::span<const InputFile> Inputs,
                                           std::string& Reason) {
    if (Path.empty()) {
        Reason = SystemReason(ENOENT);
        return std::nullopt;
    }
    std::optional<WrittenFile> File =
        Mode == WriteMode::Append ? OpenForAppend(Path, Inputs, Reason) : OpenAsNew(Path, Mode, Inputs, Reason);
    if (File) HoldFileSizeSignal();
    return File;
}

bool WriteAllBytes(WrittenFile& File, std::string_view Bytes, std::string& Reason) {
    while (!Bytes.empty()) {
        const ssize_t Written = ::write(File.Descriptor, Bytes.data(), Bytes.size());
        if (Written > 0) {
            Bytes.remove_prefix(static_cast<std::size_t>(Written));
            continue;
        }
        if (Written < 0 && errno == EINTR) continue;
        Reason = SystemReason(Written < 0 ? errno : EIO);
        return false;
    }
    return true;
}

bool FinishWrittenFile(WrittenFile& File, std::string& Reason) {
    int Error = 0;
    if (File.Mode != WriteMode::Append && ::fsync(File.Descriptor) != 0 && errno != EINVAL) Error = errno;
    if (::close(File.Descriptor) != 0 && Error == 0 && errno != EINTR) Error = errno;
    File.Descriptor = -1;
    ReleaseFileSizeSignal();
    if (Error != 0) {
        Reason = SystemReason(Error);
        AbandonWrittenFile(File);
        return false;
    }
    if (File.Mode == WriteMode::Append) return true;
    if (!PlaceFile(File, Reason)) {
        AbandonWrittenFile(File);
        return false;
    }
    ForgetUnfinished(File.Temporary);
    File.Temporary.clear();
    return true;
}

void AbandonWrittenFile(WrittenFile& File) {
    if (File.Descriptor >= 0) {
        ::close(File.Descriptor);
        ReleaseFileSizeSignal();
    }
    File.Descriptor = -1;
    if (File.Temporary.empty()) return;
    ::unlink(File.Temporary.c_str());
    ForgetUnfinished(File.Temporary);
    File.Temporary.clear();
}

void RemoveUnfinishedFiles() {
    for (std::size_t Slot = 0; Slot < UnfinishedSlots; ++Slot)
        if (UnfinishedInUse[Slot]) ::unlink(UnfinishedPaths[Slot].data());
}

void RemoveUnfinishedFilesOnEndingSignals() {
    for (const int Signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXCPU, SIGXFSZ, SIGUSR1, SIGUSR2, SIGALRM}) {
        struct sigaction Found {};
        ::sigaction(Signal, nullptr, &Found);
        if (Found.sa_handler != SIG_DFL) continue;  // ignored or handled: left as it was
        struct sigaction Action {};
        Action.sa_handler = OnEndingSignal;
        sigemptyset(&Action.sa_mask);
        Action.sa_flags = SA_RESETHAND;
        ::sigaction(Signal, &Action, nullptr);
    }
}

}  // namespace orvex::platform

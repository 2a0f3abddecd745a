// The directory lookup behind the DOS file names: spellings, entries that are no regular file,
// names that try to leave the directory, and block reads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>  // mkfifo: a FIFO under the help file's name must not hang the lookup
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FilesTestDirectory.h"
#include "platform/DosFiles.h"
#include "platform/Pc.h"

namespace orvex::platform {
namespace {

namespace fs = std::filesystem;

std::string ReadWhole(DosFile File, std::size_t BlockSize) {
    std::string Bytes;
    std::vector<std::uint8_t> Block(BlockSize);
    while (const std::size_t Count = ReadDosFile(File, Block.data(), Block.size()).Count)
        Bytes.append(reinterpret_cast<const char*>(Block.data()), Count);
    return Bytes;
}

struct SpellingCase {
    const char* Name;
    std::vector<std::string> Entries;
    std::uint8_t Drive;
    std::string NameField, ExtensionField;
    std::optional<std::string> Found;
};

class Spelling : public testing::TestWithParam<SpellingCase> {};

TEST_P(Spelling, PicksTheEntry) {
    const auto& Case = GetParam();
    FilesTestDirectory Dir;
    for (const auto& Entry : Case.Entries) Dir.Write(Entry, Entry);
    EXPECT_EQ(FindDosEntry(Dir.Name(), Case.Drive, Case.NameField, Case.ExtensionField), Case.Found);
}

INSTANTIATE_TEST_SUITE_P(
    Lookup, Spelling,
    testing::Values(
        SpellingCase{"ExactUpperCaseWins", {"x.hlp", "X.hlp", "X.HLP", "x.HLP"}, 0, "X       ", "HLP", "X.HLP"},
        SpellingCase{"OtherwiseFirstInByteOrder", {"x.hlp", "x.HLP", "X.hlp"}, 0, "X       ", "HLP", "X.hlp"},
        SpellingCase{"TrailingBlanksOfEachFieldDropped", {"KOMBIX.H"}, 0, "KOMBIX  ", "H  ", "KOMBIX.H"},
        SpellingCase{"NoDotWhenTheExtensionIsBlank", {"NOEXT.", "noext"}, 0, "NOEXT   ", "   ", "noext"},
        SpellingCase{"InnerBlanksKept", {"AB.HLP", "a b.hlp"}, 0, "A B     ", "HLP", "a b.hlp"},
        SpellingCase{"OnlyAToZAreFolded", {"\xc9X.HLP", "\xe9x.hlp"}, 0, "\xe9X      ", "HLP", "\xe9x.hlp"},
        SpellingCase{"AnUpperCaseByteAboveZIsNotFolded", {"\xe9X.HLP"}, 0, "\xc9X      ", "HLP", std::nullopt},
        SpellingCase{"NoPrefixMatch", {"X.HLP"}, 0, "X       ", "HL ", std::nullopt},
        SpellingCase{"AnotherDriveFindsNothing", {"X.HLP"}, 1, "X       ", "HLP", std::nullopt}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct OddEntryCase {
    const char* Name;
    void (*Make)(const FilesTestDirectory& Dir, const fs::path& Entry);
};

class OddEntry : public testing::TestWithParam<OddEntryCase> {};

// The odd entry has the exact spelling; it is passed over, also by the open, which must not
// block on it, and a regular file of another spelling is taken instead.
TEST_P(OddEntry, IsNotFoundAndDoesNotHang) {
    FilesTestDirectory Dir;
    GetParam().Make(Dir, Dir.Path / "X.HLP");
    Machine.FileDirectory = Dir.Name();
    EXPECT_EQ(FindDosEntry(Dir.Name(), 0, "X       ", "HLP"), std::nullopt);
    EXPECT_EQ(OpenDosFile(0, "X       ", "HLP"), std::nullopt);

    Dir.Write("x.hlp", "plain text\n");
    EXPECT_EQ(FindDosEntry(Dir.Name(), 0, "X       ", "HLP"), "x.hlp");
    const auto File = OpenDosFile(0, "X       ", "HLP");
    ASSERT_TRUE(File.has_value());
    EXPECT_EQ(ReadWhole(*File, 64), "plain text\n");
    EXPECT_TRUE(CloseDosFile(*File));
}

INSTANTIATE_TEST_SUITE_P(
    Lookup, OddEntry,
    testing::Values(
        OddEntryCase{"Directory", [](const FilesTestDirectory&, const fs::path& Entry) { fs::create_directory(Entry); }},
        OddEntryCase{"Fifo",
                     [](const FilesTestDirectory&, const fs::path& Entry) { ASSERT_EQ(mkfifo(Entry.c_str(), 0600), 0); }},
        OddEntryCase{"DanglingLink",
                     [](const FilesTestDirectory& Dir, const fs::path& Entry) {
                         fs::create_symlink(Dir.Path / "MISSING", Entry);
                     }},
        OddEntryCase{"LinkLoop",
                     [](const FilesTestDirectory& Dir, const fs::path& Entry) {
                         fs::create_symlink(Dir.Path / "LOOP", Entry);
                         fs::create_symlink(Entry, Dir.Path / "LOOP");
                     }},
        OddEntryCase{"LinkToADirectory",
                     [](const FilesTestDirectory& Dir, const fs::path& Entry) { fs::create_directory_symlink(Dir.Path, Entry); }},
        OddEntryCase{"LinkToAFifo",
                     [](const FilesTestDirectory& Dir, const fs::path& Entry) {
                         ASSERT_EQ(mkfifo((Dir.Path / "PIPE").c_str(), 0600), 0);
                         fs::create_symlink(Dir.Path / "PIPE", Entry);
                     }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Lookup, LinkToARegularFileIsOpenedAndRead) {
    FilesTestDirectory Dir;
    fs::create_directory(Dir.Path / "store");
    Dir.Write("store/real.txt", "linked\n");
    fs::create_symlink(Dir.Path / "store" / "real.txt", Dir.Path / "LINKED.HLP");
    Machine.FileDirectory = Dir.Name();
    const auto File = OpenDosFile(0, "LINKED  ", "HLP");
    ASSERT_TRUE(File.has_value());
    EXPECT_EQ(ReadWhole(*File, 3), "linked\n");
    EXPECT_TRUE(CloseDosFile(*File));
}

// The fields are looked for as one entry of the directory, whatever bytes they hold: a file
// below, above or elsewhere is never reached.
TEST(Lookup, NamesNeverLeaveTheDirectory) {
    FilesTestDirectory Dir;
    fs::create_directories(Dir.Path / "IN" / "SUB");
    Dir.Write("OUT.HLP", "outside\n");
    Dir.Write("IN/SUB/X.HLP", "below\n");
    const std::string Inside = (Dir.Path / "IN").string();
    Machine.FileDirectory = Inside;
    const std::string Absolute = (Dir.Path / "OUT").string();
    struct Fields {
        std::string Name, Extension;
    };
    for (const auto& [Name, Extension] : {Fields{"../OUT  ", "HLP"}, Fields{"SUB/X   ", "HLP"}, Fields{Absolute, "HLP"},
                                          Fields{"..      ", "   "}, Fields{".       ", "   "}}) {
        EXPECT_EQ(FindDosEntry(Inside, 0, Name, Extension), std::nullopt) << Name;
        EXPECT_EQ(OpenDosFile(0, Name, Extension), std::nullopt) << Name;
    }
}

TEST(Lookup, MissingDirectoryFindsNothing) {
    FilesTestDirectory Dir;
    Dir.Write("X.HLP", "x\n");
    Machine.FileDirectory = (Dir.Path / "GONE").string();
    EXPECT_EQ(FindDosEntry(Machine.FileDirectory, 0, "X       ", "HLP"), std::nullopt);
    EXPECT_EQ(OpenDosFile(0, "X       ", "HLP"), std::nullopt);
}

TEST(BlockReads, DeliverEveryByteThenZeroAndCloseOnce) {
    FilesTestDirectory Dir;
    std::string Bytes;
    for (int Value = 0; Value < 1000; ++Value) Bytes += static_cast<char>(Value * 7);
    Dir.Write("DATA", Bytes);
    Machine.FileDirectory = Dir.Name();
    const auto File = OpenDosFile(0, "DATA    ", "   ");
    ASSERT_TRUE(File.has_value());
    EXPECT_EQ(ReadWhole(*File, 128), Bytes);
    std::uint8_t Byte = 0;
    const BlockRead End = ReadDosFile(*File, &Byte, 1);
    EXPECT_EQ(End.Count, 0u);
    EXPECT_EQ(End.Error, 0);
    EXPECT_TRUE(CloseDosFile(*File));
    EXPECT_FALSE(CloseDosFile(*File));
}

// A read the system refuses is an error with the system's number, never taken for the end;
// one interrupted by a signal that does not end the program is simply tried again.
TEST(BlockReads, ARefusedReadIsAnErrorAndAnInterruptedOneIsRetried) {
    FilesTestDirectory Dir;
    Dir.Write("DATA", "data\n");
    Machine.FileDirectory = Dir.Name();
    const auto File = OpenDosFile(false, "DATA    ", "   ");
    ASSERT_TRUE(File.has_value());
    static int Calls;
    Calls = 0;
    const SystemReadCall Saved = SystemRead;
    SystemRead = [](int, void*, std::size_t) -> long {
        errno = ++Calls == 1 ? EINTR : EIO;
        return -1;
    };
    std::uint8_t Byte = 0;
    const BlockRead Read = ReadDosFile(*File, &Byte, 1);
    SystemRead = Saved;
    EXPECT_EQ(Calls, 2);
    EXPECT_EQ(Read.Error, EIO);
    EXPECT_EQ(SystemReason(EIO), std::strerror(EIO));
    EXPECT_TRUE(CloseDosFile(*File));
}

// Standard output (or the printer's file) is told apart from the files held open by device
// and inode, so a second name of the same file, a hard link, is known too.
TEST(OpenFiles, AreKnownByDeviceAndInode) {
    FilesTestDirectory Dir;
    Dir.Write("HELP.HLP", "help\n");
    Dir.Write("OTHER", "other\n");
    fs::create_hard_link(Dir.Path / "HELP.HLP", Dir.Path / "LINK");
    Machine.FileDirectory = Dir.Name();
    const int Link = ::open((Dir.Path / "LINK").c_str(), O_RDONLY | O_CLOEXEC);
    const int Other = ::open((Dir.Path / "OTHER").c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_FALSE(IsSameAsOpenFile(Link));
    const auto File = OpenDosFile(false, "HELP    ", "HLP");
    ASSERT_TRUE(File.has_value());
    EXPECT_TRUE(IsSameAsOpenFile(Link));
    EXPECT_FALSE(IsSameAsOpenFile(Other));
    EXPECT_TRUE(CloseDosFile(*File));
    EXPECT_FALSE(IsSameAsOpenFile(Link));
    ::close(Link);
    ::close(Other);
}

}  // namespace
}  // namespace orvex::platform

// Files written under a user's name: what stands under the name decides whether it may be
// written, a file made whole appears only when complete, and a refused or failed write leaves
// everything as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "FilesTestDirectory.h"
#include "platform/WrittenFiles.h"

namespace orvex {
namespace {

using platform::InputFile;
using platform::WriteMode;
namespace fs = std::filesystem;

std::string Contents(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::stringstream Bytes;
    Bytes << In.rdbuf();
    return Bytes.str();
}

// The entries of the directory, "." files too, in order.
std::vector<std::string> Entries(const fs::path& Directory) {
    std::vector<std::string> Names;
    for (const auto& Entry : fs::directory_iterator(Directory)) Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
}

// Something planted under the name OUT before the program writes it; the directory holds
// VICTIM ("victim's own") beside it.
struct PlantedCase {
    std::string Name;
    std::function<void(const FilesTestDirectory&)> Plant;
    std::string Reason;
};

const fs::path Out = "OUT";
constexpr std::string_view Victim = "victim's own\n";

std::vector<PlantedCase> PlantedCases() {
    return {
        {"LinkToFile", [](const FilesTestDirectory& D) { fs::create_symlink(D.Path / "VICTIM", D.Path / Out); },
         "not a regular file"},
        {"DanglingLink", [](const FilesTestDirectory& D) { fs::create_symlink(D.Path / "NEVER", D.Path / Out); },
         "not a regular file"},
        {"LinkToDevNull", [](const FilesTestDirectory& D) { fs::create_symlink("/dev/null", D.Path / Out); },
         "not a regular file"},
        {"Device", [](const FilesTestDirectory& D) {
             ASSERT_EQ(::mknod((D.Path / Out).c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);  // another null device
         }, "not a regular file"},
        {"Fifo", [](const FilesTestDirectory& D) { ASSERT_EQ(::mkfifo((D.Path / Out).c_str(), 0666), 0); },
         "not a regular file"},
        {"Directory", [](const FilesTestDirectory& D) { fs::create_directory(D.Path / Out); }, "not a regular file"},
        {"HardLink", [](const FilesTestDirectory& D) { fs::create_hard_link(D.Path / "VICTIM", D.Path / Out); },
         "has other names"},
        {"OtherUsersFile", [](const FilesTestDirectory& D) {
             D.Write(Out, "");
             ASSERT_EQ(::chown((D.Path / Out).c_str(), ::geteuid() + 4242, ::getegid()), 0);
             ::chmod((D.Path / Out).c_str(), 0622);
         }, "belongs to another user"},
        {"Input", [](const FilesTestDirectory& D) { D.Write(Out, "INPUT\n"); }, "the help file itself"},
    };
}

class PlantedTarget : public testing::TestWithParam<std::tuple<PlantedCase, WriteMode>> {};

// Append and Replace refuse what is planted, with the reason, and write nothing anywhere; the
// help file is one of the inputs.
TEST_P(PlantedTarget, IsRefusedAndLeftAsItWas) {
    const auto& [Case, Mode] = GetParam();
    FilesTestDirectory Directory;
    Directory.Write("VICTIM", Victim);
    Case.Plant(Directory);
    const std::vector<std::string> Before = Entries(Directory.Path);
    std::vector<InputFile> Inputs;
    if (const auto Identity = platform::IdentityOfPath((Directory.Path / Out).string()); Identity && Case.Name == "Input")
        Inputs.push_back({*Identity, "the help file itself"});

    std::string Reason;
    auto File = platform::OpenWrittenFile((Directory.Path / Out).string(), Mode, Inputs, Reason);
    EXPECT_FALSE(File.has_value());
    EXPECT_EQ(Reason, Case.Reason);
    if (File) platform::AbandonWrittenFile(*File);
    EXPECT_EQ(Entries(Directory.Path), Before);
    EXPECT_EQ(Contents(Directory.Path / "VICTIM"), Victim);
}

// A PDF never replaces anything: whatever stands under the name is passed over for NAME-2.
class PlantedBesideNewFile : public testing::TestWithParam<PlantedCase> {};

TEST_P(PlantedBesideNewFile, IsPassedOver) {
    const PlantedCase& Case = GetParam();
    FilesTestDirectory Directory;
    Directory.Write("VICTIM", Victim);
    Case.Plant(Directory);
    const auto PlantedBefore = fs::symlink_status(Directory.Path / Out).type();

    std::string Reason;
    auto File = platform::OpenWrittenFile((Directory.Path / Out).string(), WriteMode::NewOnly, {}, Reason);
    ASSERT_TRUE(File.has_value()) << Reason;
    ASSERT_TRUE(platform::WriteAllBytes(*File, "new\n", Reason)) << Reason;
    ASSERT_TRUE(platform::FinishWrittenFile(*File, Reason)) << Reason;
    EXPECT_EQ(File->Path, (Directory.Path / "OUT-2").string());
    EXPECT_EQ(Contents(Directory.Path / "OUT-2"), "new\n");
    EXPECT_EQ(fs::symlink_status(Directory.Path / Out).type(), PlantedBefore);
    EXPECT_EQ(Contents(Directory.Path / "VICTIM"), Victim);
    EXPECT_FALSE(fs::exists(Directory.Path / "NEVER"));
}

INSTANTIATE_TEST_SUITE_P(WrittenFiles, PlantedTarget,
                         testing::Combine(testing::ValuesIn(PlantedCases()),
                                          testing::Values(WriteMode::Append, WriteMode::Replace)),
                         [](const auto& Info) {
                             return std::get<0>(Info.param).Name +
                                    (std::get<1>(Info.param) == WriteMode::Append ? "Append" : "Replace");
                         });
INSTANTIATE_TEST_SUITE_P(WrittenFiles, PlantedBesideNewFile, testing::ValuesIn(PlantedCases()),
                         [](const auto& Info) { return Info.param.Name; });

// A FIFO that someone reads is refused too, and the reader gets nothing.
TEST(WrittenFiles, FifoWithAReaderIsRefused) {
    FilesTestDirectory Directory;
    const fs::path Fifo = Directory.Path / Out;
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0666), 0);
    const int Reader = ::open(Fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(Reader, 0);
    for (const WriteMode Mode : {WriteMode::Append, WriteMode::Replace}) {
        std::string Reason;
        EXPECT_FALSE(platform::OpenWrittenFile(Fifo.string(), Mode, {}, Reason).has_value());
        EXPECT_EQ(Reason, "not a regular file");
    }
    char Byte = 0;
    EXPECT_LE(::read(Reader, &Byte, 1), 0);
    ::close(Reader);
}

// The printer file: appended to, made with the user's umask when missing.
TEST(WrittenFiles, AppendAddsToTheEndAndMakesAMissingFile) {
    FilesTestDirectory Directory;
    const fs::path Path = Directory.Path / "PRN.TXT";
    const mode_t Mask = ::umask(027);
    for (const std::string_view Part : {"one\r\n", "two\r\n"}) {
        std::string Reason;
        auto File = platform::OpenWrittenFile(Path.string(), WriteMode::Append, {}, Reason);
        ASSERT_TRUE(File.has_value()) << Reason;
        ASSERT_TRUE(platform::WriteAllBytes(*File, Part, Reason)) << Reason;
        ASSERT_TRUE(platform::FinishWrittenFile(*File, Reason)) << Reason;
    }
    ::umask(Mask);
    EXPECT_EQ(Contents(Path), "one\r\ntwo\r\n");
    EXPECT_EQ(fs::status(Path).permissions(), fs::perms(0640));
}

// A replaced file appears whole at once and keeps the old file's permissions; until then the old
// file is there unchanged and the new one stands beside it as .NAME.XXXXXX.
TEST(WrittenFiles, ReplaceAppearsOnlyWhenComplete) {
    FilesTestDirectory Directory;
    Directory.Write("page.html", "old");
    fs::permissions(Directory.Path / "page.html", fs::perms(0604));
    std::string Reason;
    auto File = platform::OpenWrittenFile((Directory.Path / "page.html").string(), WriteMode::Replace, {}, Reason);
    ASSERT_TRUE(File.has_value()) << Reason;
    ASSERT_TRUE(platform::WriteAllBytes(*File, "new page", Reason));
    EXPECT_EQ(Contents(Directory.Path / "page.html"), "old");
    ASSERT_EQ(Entries(Directory.Path).size(), 2u);
    EXPECT_TRUE(Entries(Directory.Path).front().starts_with(".page.html."));
    EXPECT_EQ(Entries(Directory.Path).front().size(), std::string(".page.html.").size() + 6);

    ASSERT_TRUE(platform::FinishWrittenFile(*File, Reason)) << Reason;
    EXPECT_EQ(Entries(Directory.Path), std::vector<std::string>{"page.html"});
    EXPECT_EQ(Contents(Directory.Path / "page.html"), "new page");
    EXPECT_EQ(fs::status(Directory.Path / "page.html").permissions(), fs::perms(0604));
}

// A file-size limit is a failure with the system's reason, never the end of the process (the
// signal is at its default here); the old file stays and nothing is left beside it.
TEST(WrittenFiles, FileSizeLimitFailsAndLeavesTheOldFile) {
    FilesTestDirectory Directory;
    Directory.Write("doc.txt", "old");
    std::string Reason;
    auto File = platform::OpenWrittenFile((Directory.Path / "doc.txt").string(), WriteMode::Replace, {}, Reason);
    ASSERT_TRUE(File.has_value()) << Reason;
    rlimit Before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &Before), 0);
    rlimit Small = Before;
    Small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &Small), 0);
    const bool Written = platform::WriteAllBytes(*File, std::string(10000, 'x'), Reason);
    ::setrlimit(RLIMIT_FSIZE, &Before);
    EXPECT_FALSE(Written);
    EXPECT_EQ(Reason, "File too large");
    platform::AbandonWrittenFile(*File);
    EXPECT_EQ(Entries(Directory.Path), std::vector<std::string>{"doc.txt"});
    EXPECT_EQ(Contents(Directory.Path / "doc.txt"), "old");
}

// NewOnly takes the first free name, also when several are taken, and the ending path removes a
// new file that is not yet in place.
TEST(WrittenFiles, NewOnlyTakesTheFirstFreeName) {
    FilesTestDirectory Directory;
    Directory.Write("run.pdf", "first");
    Directory.Write("run-2.pdf", "second");
    std::string Reason;
    auto File = platform::OpenWrittenFile((Directory.Path / "run.pdf").string(), WriteMode::NewOnly, {}, Reason);
    ASSERT_TRUE(File.has_value()) << Reason;
    ASSERT_TRUE(platform::WriteAllBytes(*File, "third", Reason));
    ASSERT_TRUE(platform::FinishWrittenFile(*File, Reason)) << Reason;
    EXPECT_EQ(File->Path, (Directory.Path / "run-3.pdf").string());
    EXPECT_EQ(Entries(Directory.Path), (std::vector<std::string>{"run-2.pdf", "run-3.pdf", "run.pdf"}));
    EXPECT_EQ(Contents(Directory.Path / "run.pdf"), "first");

    auto Unfinished = platform::OpenWrittenFile((Directory.Path / "run.pdf").string(), WriteMode::NewOnly, {}, Reason);
    ASSERT_TRUE(Unfinished.has_value());
    EXPECT_EQ(Entries(Directory.Path).size(), 4u);
    platform::RemoveUnfinishedFiles();
    EXPECT_EQ(Entries(Directory.Path).size(), 3u);
    platform::AbandonWrittenFile(*Unfinished);
}

// Standard input is an input like any other: a file given as standard input is never written.
TEST(WrittenFiles, StandardInputIsNeverTheOutput) {
    FilesTestDirectory Directory;
    Directory.Write("keys", "abc");
    const int Keys = ::open((Directory.Path / "keys").c_str(), O_RDONLY);
    ASSERT_GE(Keys, 0);
    const std::vector<InputFile> Inputs{{*platform::IdentityOfDescriptor(Keys), "standard input"}};
    ::close(Keys);
    for (const WriteMode Mode : {WriteMode::Append, WriteMode::Replace}) {
        std::string Reason;
        EXPECT_FALSE(platform::OpenWrittenFile((Directory.Path / "keys").string(), Mode, Inputs, Reason));
        EXPECT_EQ(Reason, "standard input");
    }
    EXPECT_EQ(Contents(Directory.Path / "keys"), "abc");
}

}  // namespace
}  // namespace orvex

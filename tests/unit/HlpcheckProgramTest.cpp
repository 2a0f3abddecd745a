// hlpcheck and hlpexport run as the programs authors run: nothing they are given holds them up (a
// FIFO without a writer, a device, a directory are refused at once and the next file is checked;
// standard input is read from a pipe), a file of any size is checked and exported in the same few
// mebibytes, and a standard output that cannot be written is told, with its own status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FilesTestDirectory.h"

extern char** environ;

namespace orvex {
namespace {

struct ProgramEnd {
    bool InTime = false;   // it ended by itself before the limit
    int Status = -1;
    std::string Out;
    std::string Err;
};

std::string Slurp(const std::filesystem::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), {}};
}

// A program started in Directory with the arguments, its standard input a pipe held by the test,
// its output (unless Output names another place, is empty: closed, or OutputToTheTest: a pipe) and
// errors going into files there.
struct Running {
    pid_t Child = -1;
    int Input = -1;  // the pipe's end that writes its standard input
    std::filesystem::path OutPath, ErrPath;
    int Output = -1;  // the pipe's end that reads its standard output, when it goes to the test
};

constexpr const char* OutputToTheTest = "|";

Running StartProgram(const char* Program, const FilesTestDirectory& Directory, const std::vector<std::string>& Arguments,
                     std::optional<std::string> Output = std::nullopt) {
    Running Run{-1, -1, Output ? std::filesystem::path(*Output) : Directory.Path / "out.txt", Directory.Path / "err.txt"};
    int Pipe[2];
    EXPECT_EQ(pipe2(Pipe, O_CLOEXEC), 0);
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, Pipe[0], STDIN_FILENO);
    int OutputPipe[2] = {-1, -1};
    if (Output == OutputToTheTest) {
        EXPECT_EQ(pipe2(OutputPipe, O_CLOEXEC), 0);
        posix_spawn_file_actions_adddup2(&Actions, OutputPipe[1], STDOUT_FILENO);
        Run.OutPath.clear();
        Run.Output = OutputPipe[0];
    } else if (Run.OutPath.empty())
        posix_spawn_file_actions_addclose(&Actions, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, Run.OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&Actions, STDERR_FILENO, Run.ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> Words{Program};
    Words.insert(Words.end(), Arguments.begin(), Arguments.end());
    std::vector<char*> Argv;
    for (std::string& Word : Words) Argv.push_back(Word.data());
    Argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&Run.Child, Program, &Actions, nullptr, Argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&Actions);
    close(Pipe[0]);
    if (OutputPipe[1] >= 0) close(OutputPipe[1]);
    Run.Input = Pipe[1];
    return Run;
}

Running StartHlpcheck(const FilesTestDirectory& Directory, const std::vector<std::string>& Arguments) {
    return StartProgram(ORVEX_HLPCHECK, Directory, Arguments);
}

// Gives the rest of its standard input, closes it, and waits for the end; a run past the limit
// is killed.
ProgramEnd FinishHlpcheck(Running& Run, const std::string& Input = {},
                          std::chrono::seconds Limit = std::chrono::seconds(60)) {
    EXPECT_LT(Input.size(), 65536u);  // it fits the pipe, read or not
    EXPECT_EQ(write(Run.Input, Input.data(), Input.size()), static_cast<ssize_t>(Input.size()));
    close(Run.Input);
    ProgramEnd End;
    const auto Deadline = std::chrono::steady_clock::now() + Limit;
    int Status = 0;
    pid_t Ended = 0;
    while ((Ended = waitpid(Run.Child, &Status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < Deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    End.InTime = Ended == Run.Child;
    if (!End.InTime) {
        kill(Run.Child, SIGKILL);
        waitpid(Run.Child, &Status, 0);
    }
    End.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    if (!Run.OutPath.empty() && !Run.OutPath.string().starts_with("/dev/")) End.Out = Slurp(Run.OutPath);
    End.Err = Slurp(Run.ErrPath);
    return End;
}

ProgramEnd RunHlpcheck(const FilesTestDirectory& Directory, const std::vector<std::string>& Arguments,
                       const std::string& Input = {}, std::chrono::seconds Limit = std::chrono::seconds(60)) {
    Running Run = StartHlpcheck(Directory, Arguments);
    return FinishHlpcheck(Run, Input, Limit);
}

// The most memory the running process has held so far (VmHWM), in KiB; 0 when it cannot be told.
long PeakKibibytes(pid_t Process) {
    std::ifstream Status("/proc/" + std::to_string(Process) + "/status");
    for (std::string Line; std::getline(Status, Line);)
        if (Line.starts_with("VmHWM:")) return std::stol(Line.substr(6));
    return 0;
}

// The peak a check may take: a few mebibytes, more under AddressSanitizer, whose shadow memory
// and records come on top.
#if defined(__SANITIZE_ADDRESS__)
constexpr long MostKibibytes = 128 * 1024;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr long MostKibibytes = 128 * 1024;
#else
constexpr long MostKibibytes = 16 * 1024;
#endif
#else
constexpr long MostKibibytes = 16 * 1024;
#endif

const std::string Good = "Rev 1\n2\n~\nmenu\n~\none\n~\n";

TEST(HlpcheckProgram, RefusesWhatIsNoRegularFileAtOnceAndGoesOn) {
    FilesTestDirectory Directory;
    Directory.Write("GOOD.HLP", Good);
    const std::string Fifo = (Directory.Path / "FIFO.HLP").string();
    ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
    const ProgramEnd End = RunHlpcheck(
        Directory, {Fifo, "/dev/zero", Directory.Name(), (Directory.Path / "GOOD.HLP").string()}, {},
        std::chrono::seconds(10));
    ASSERT_TRUE(End.InTime) << "hlpcheck waited for the FIFO's writer or read the device";
    EXPECT_EQ(End.Status, 1);
    EXPECT_EQ(End.Err, Fifo + ": error: not a regular file: a FIFO\n/dev/zero: error: not a regular file: a device\n" +
                           Directory.Name() + ": error: not a regular file: a directory\n");
    EXPECT_EQ(End.Out, "");
}

TEST(HlpcheckProgram, ReadsStandardInputFromAPipe) {
    FilesTestDirectory Directory;
    const ProgramEnd Sound = RunHlpcheck(Directory, {"-l", "-"}, Good);
    EXPECT_EQ(Sound.Status, 0);
    EXPECT_EQ(Sound.Out, "<stdin>:\n    1  one\n");
    EXPECT_EQ(Sound.Err, "");
    const ProgramEnd Broken = RunHlpcheck(Directory, {"-"}, "Rev 1\n2\n~\nmenu\n");
    EXPECT_EQ(Broken.Status, 1);
    EXPECT_EQ(Broken.Err, "<stdin>:4: error: no second delimiter line: the file ends in the menu block\n");
}

// A help file of 1 GiB: a header and a menu block, then one section of lines of 32,000 blank
// bytes (the file's holes, so that it takes little room on the disk), each wider than the screen.
TEST(HlpcheckProgram, ChecksAGibibyteInAFewMebibytes) {
    constexpr off_t Size = off_t{1} << 30;
    constexpr off_t LineLength = 32000 + 1;
    FilesTestDirectory Directory;
    const std::string Path = (Directory.Path / "LARGE.HLP").string();
    const int File = open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(File, 0);
    const std::string Head = "Rev 1\n2\n~\nmenu\n~\n";
    const std::string Tail = "~\n";
    ASSERT_EQ(write(File, Head.data(), Head.size()), static_cast<ssize_t>(Head.size()));
    std::uint64_t Lines = 0;
    for (off_t End = static_cast<off_t>(Head.size()) + LineLength - 1; End + 1 + static_cast<off_t>(Tail.size()) <= Size;
         End += LineLength, ++Lines)
        ASSERT_EQ(pwrite(File, "\n", 1, End), 1);
    const off_t TailAt = static_cast<off_t>(Head.size()) + static_cast<off_t>(Lines) * LineLength;
    ASSERT_EQ(pwrite(File, Tail.data(), Tail.size(), TailAt), static_cast<ssize_t>(Tail.size()));
    ASSERT_EQ(ftruncate(File, TailAt + static_cast<off_t>(Tail.size())), 0);
    close(File);

    // Standard input comes next and waits for the test: the peak is read while the process still
    // holds all it held for the large file.
    Running Run = StartHlpcheck(Directory, {Path, "-"});
    const std::string More = Path + ":106: warning: and " + std::to_string(Lines - 100) +
                             " more lines wider than 80 columns from here on, not listed one by one\n";
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!Slurp(Run.ErrPath).ends_with(More) && std::chrono::steady_clock::now() < Deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const long Peak = PeakKibibytes(Run.Child);
    const ProgramEnd End = FinishHlpcheck(Run, Good);
    ASSERT_TRUE(End.InTime);
    EXPECT_EQ(End.Status, 0);
    // The first hundred wide lines, then one more line that counts the rest.
    EXPECT_TRUE(End.Err.ends_with(More)) << End.Err.substr(End.Err.size() > 300 ? End.Err.size() - 300 : 0);
    EXPECT_EQ(std::count(End.Err.begin(), End.Err.end(), '\n'), 101);
    EXPECT_GT(Peak, 0);
    EXPECT_LT(Peak, MostKibibytes);
    RecordProperty("PeakKibibytes", std::to_string(Peak));
}

// A standard output that is full or closed is told with its reason and status 4, which no file's
// findings give; the findings and the export are not taken for written.
TEST(AuthorCommands, TellWhenStandardOutputCannotBeWritten) {
    struct OutputCase {
        const char* Program;
        std::vector<std::string> Arguments;
        std::string Output;  // empty: closed
        std::string Err;
    };
    const std::string Full = "standard output: No space left on device\n";
    const std::string Closed = "standard output: Bad file descriptor\n";
    const OutputCase Cases[] = {
        {ORVEX_HLPCHECK, {"-l", "GOOD.HLP"}, "/dev/full", "hlpcheck: " + Full},
        {ORVEX_HLPCHECK, {"--help"}, "", "hlpcheck: " + Closed},
        {ORVEX_HLPEXPORT, {"GOOD.HLP"}, "/dev/full", "hlpexport: " + Full},
        {ORVEX_HLPEXPORT, {"-f", "text", "GOOD.HLP"}, "", "hlpexport: " + Closed},
    };
    for (const OutputCase& Case : Cases) {
        FilesTestDirectory Directory;
        Directory.Write("GOOD.HLP", Good);
        std::vector<std::string> Arguments;
        for (const std::string& Argument : Case.Arguments)
            Arguments.push_back(Argument.ends_with(".HLP") ? (Directory.Path / Argument).string() : Argument);
        Running Run = StartProgram(Case.Program, Directory, Arguments, Case.Output);
        const ProgramEnd End = FinishHlpcheck(Run);
        EXPECT_EQ(End.Status, 4) << Case.Program << " " << Case.Output;
        EXPECT_EQ(End.Err, Case.Err) << Case.Program << " " << Case.Output;
    }
}

// Standard input is exported as a named file is: it is read more than once, from a copy.
TEST(HlpexportProgram, ExportsStandardInputFromAPipe) {
    FilesTestDirectory Directory;
    Directory.Write("GOOD.HLP", Good);
    Running Run = StartProgram(ORVEX_HLPEXPORT, Directory, {"-ftext", "-"});
    const ProgramEnd Piped = FinishHlpcheck(Run, Good);
    EXPECT_EQ(Piped.Status, 0);
    EXPECT_EQ(Piped.Err, "");
    EXPECT_EQ(Piped.Out, "Text file date: Rev 1\n\f\nmenu\n\f\none\n");
}

// The help file never becomes the output, also when it comes as standard input or standard output
// is appended to it: it stays as it was. hlpcheck's outline is not written into it either.
TEST(HlpexportProgram, NeverWritesOverTheHelpFile) {
    FilesTestDirectory Directory;
    Directory.Write("G.HLP", Good);
    const std::string Help = (Directory.Path / "G.HLP").string();
    const std::pair<std::string, std::string> Runs[] = {
        {"exec \"$0\" -o \"$1\" - < \"$1\"", "hlpexport: " + Help + ": cannot be written: standard input, the help file"},
        {"exec \"$0\" -o /proc/self/fd/0 - < \"$1\"", "hlpexport: /proc/self/fd/0: cannot be written: "},
        {"exec \"$0\" -ftext \"$1\" >> \"$1\"", "hlpexport: standard output: cannot be written: the help file"},
        {"exec \"$2\" -l \"$1\" >> \"$1\"", "hlpcheck: standard output: cannot be written: the help file " + Help},
    };
    for (const auto& [Script, Err] : Runs) {
        Running Run = StartProgram("/bin/sh", Directory, {"-c", Script, ORVEX_HLPEXPORT, Help, ORVEX_HLPCHECK});
        const ProgramEnd End = FinishHlpcheck(Run);
        EXPECT_EQ(End.Status, 4) << Script;
        EXPECT_TRUE(End.Err.starts_with(Err)) << End.Err;
        EXPECT_EQ(Slurp(Help), Good) << Script;
    }
}

// An export that cannot be written whole (here a file-size limit of a few blocks: the page is larger)
// leaves the old export as it was, and nothing unfinished beside it.
TEST(HlpexportProgram, KeepsTheOldExportWhenTheNewOneCannotBeWrittenWhole) {
    FilesTestDirectory Directory;
    Directory.Write("G.HLP", Good);
    Directory.Write("OUT.html", "old export\n");
    const std::string Out = (Directory.Path / "OUT.html").string();
    Running Run = StartProgram("/bin/sh", Directory, {"-c", "ulimit -f 2; exec \"$0\" -o \"$1\" \"$2\"", ORVEX_HLPEXPORT,
                                                     Out, (Directory.Path / "G.HLP").string()});
    const ProgramEnd End = FinishHlpcheck(Run);
    EXPECT_EQ(End.Status, 4);
    EXPECT_EQ(End.Err, "hlpexport: " + Out + ": cannot be written: File too large\n");
    EXPECT_EQ(Slurp(Out), "old export\n");
    for (const auto& Entry : std::filesystem::directory_iterator(Directory.Path))
        EXPECT_FALSE(Entry.path().filename().string().starts_with(".OUT.html.")) << Entry.path();
}

// The export frees a text for every line; under AddressSanitizer those stay in its quarantine (256
// MiB by default), so the bound there only tells a run that holds the file (about 35 times its
// size) from one that does not.
constexpr long MostExportKibibytes = MostKibibytes == 16 * 1024 ? MostKibibytes : 512 * 1024;

// A help file of 128 MiB, a header and a menu block, then one section of lines of 32,000 blank
// bytes (the file's holes), is exported as a page and as text in the same few mebibytes as a
// small one.
TEST(HlpexportProgram, ExportsALargeFileInAFewMebibytes) {
    constexpr off_t Size = off_t{1} << 27;
    constexpr off_t LineLength = 32000 + 1;
    FilesTestDirectory Directory;
    const std::string Path = (Directory.Path / "LARGE.HLP").string();
    const int File = open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(File, 0);
    const std::string Head = "Rev 1\n2\n~\nmenu\n~\nfirst\n";
    const std::string Tail = "last\n~\n";
    ASSERT_EQ(write(File, Head.data(), Head.size()), static_cast<ssize_t>(Head.size()));
    off_t End = static_cast<off_t>(Head.size()) + LineLength - 1;
    for (; End + 1 + static_cast<off_t>(Tail.size()) <= Size; End += LineLength) ASSERT_EQ(pwrite(File, "\n", 1, End), 1);
    const off_t TailAt = End - LineLength + 1;
    ASSERT_EQ(pwrite(File, Tail.data(), Tail.size(), TailAt), static_cast<ssize_t>(Tail.size()));
    ASSERT_EQ(ftruncate(File, TailAt + static_cast<off_t>(Tail.size())), 0);
    close(File);

    // The document comes through a pipe that the test stops reading near its end: the peak is read
    // while the process, all but done, waits to write the rest.
    for (const char* Format : {"html", "text"}) {
        Running Run = StartProgram(ORVEX_HLPEXPORT, Directory, {"-f", Format, Path}, OutputToTheTest);
        std::vector<char> Block(1 << 16);
        std::uint64_t Count = 0;
        std::string Last;
        const auto ReadUntil = [&](std::uint64_t Wanted) {
            for (ssize_t Read = 1; Count < Wanted && Read > 0;) {
                Read = read(Run.Output, Block.data(), Block.size());
                if (Read <= 0) break;
                Count += static_cast<std::uint64_t>(Read);
                Last = Last.substr(Last.size() > 200 ? Last.size() - 200 : 0) + std::string(Block.data(), Read);
            }
        };
        ReadUntil(Size - (std::uint64_t{8} << 20));
        const long Peak = PeakKibibytes(Run.Child);
        ReadUntil(UINT64_MAX);
        close(Run.Output);
        const ProgramEnd Exported = FinishHlpcheck(Run, {}, std::chrono::seconds(120));
        ASSERT_TRUE(Exported.InTime) << Format;
        EXPECT_EQ(Exported.Status, 0) << Format;
        // The document holds every line, the last section line at its end.
        EXPECT_GT(Count, static_cast<std::uint64_t>(Size - 2 * LineLength)) << Format;
        EXPECT_NE(Last.find("last\n"), std::string::npos) << Format << ": " << Last;
        EXPECT_GT(Peak, 0) << Format;
        EXPECT_LT(Peak, MostExportKibibytes) << Format;
        RecordProperty(std::string("PeakKibibytes_") + Format, std::to_string(Peak));
    }
}

}  // namespace
}  // namespace orvex

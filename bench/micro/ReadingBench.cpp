// The help file's reading, stage by stage, against the machine's own floor: plain block reads of
// the same file, then every line gathered, then lines passed on the way to the last section; each
// of a code page 437 file and of the same text in UTF-8.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "platform/headless/HeadlessHost.h"
#include "textio/LineGathering.h"
#include "textio/Termination.h"
#include "textio/TextFiles.h"

namespace orvex {
namespace {

constexpr std::size_t FileSize = 32 << 20;
constexpr EndOfFileTarget Target = 1;
constexpr auto Here = static_cast<CodeLocation>(0x0B00);

// A help-file-like body in a directory of its own: lines of 0 to 79 bytes, CR LF, a delimiter
// line every 150 lines, every third line ending in an accented word; in code page 437 (B.HLP) and
// the same text in UTF-8 (U.HLP). Made once for all benchmarks of the run.
struct BenchFile {
    std::filesystem::path Directory;
    std::size_t Size = 0;  // of the code page 437 text
    int Delimiters = 0;

    BenchFile() {
        Directory = std::filesystem::temp_directory_path() / ("orvex-micro-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(Directory);
        std::string Cp437;
        std::string Utf8;
        Cp437.reserve(FileSize + 128);
        Utf8.reserve(FileSize + FileSize / 8);
        for (unsigned Line = 0; Cp437.size() < FileSize; ++Line) {
            if (Line % 150 == 149) {
                Cp437 += "~\r\n";
                Utf8 += "~\r\n";
                ++Delimiters;
                continue;
            }
            const std::string Letters((Line * 37) % 80, static_cast<char>('a' + Line % 26));
            const bool Accented = Line % 3 == 0;
            Cp437 += Letters + (Accented ? " d\x82j\x85\r\n" : "\r\n");
            Utf8 += Letters + (Accented ? " d\xc3\xa9j\xc3\xa0\r\n" : "\r\n");
        }
        Write("B.HLP", Cp437);
        Write("U.HLP", Utf8);
        Size = Cp437.size();
    }
    ~BenchFile() {
        std::error_code Ignored;
        std::filesystem::remove_all(Directory, Ignored);
    }
    void Write(const char* Name, const std::string& Bytes) const {
        std::FILE* Out = std::fopen((Directory / Name).c_str(), "wb");
        std::fwrite(Bytes.data(), 1, Bytes.size(), Out);
        std::fclose(Out);
    }
};

BenchFile& File() {
    static BenchFile Made;
    return Made;
}

// Runs the body on the headless host with the file open as number 1, reading to its end.
void OverTheFile(const char* Name, const std::function<void()>& Body) {
    platform::RunHeadless(
        [&] {
            StartServices();
            SetEndOfFileTarget(1, Target);
            OpenFile(Name, 1, Here);
            try {
                Body();
            } catch (const EndOfFileReached&) {
            }
            CloseFile(1, Here);
        },
        {.Directory = File().Directory.string()});
}

void PlainBlockReads(benchmark::State& State) {
    LineBlocks Lines;
    AllocateLineBlock(Lines);  // the same size and alignment as the reader's block
    const std::string Path = (File().Directory / "B.HLP").string();
    for (auto _ : State) {
        std::FILE* In = std::fopen(Path.c_str(), "rb");
        std::setvbuf(In, nullptr, _IONBF, 0);
        while (std::fread(Lines.Block.get(), 1, LineBlockSize, In) > 0) benchmark::DoNotOptimize(Lines.Block.get());
        std::fclose(In);
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * File().Size));
}

// The UTF-8 file counts the bytes of the same text in code page 437, so that both read alike.
void EveryLineGathered(benchmark::State& State, const char* Name) {
    for (auto _ : State)
        OverTheFile(Name, [] {
            for (std::string Line;;) {
                ReadFileLine(1, Line, Here);
                benchmark::DoNotOptimize(Line.data());
            }
        });
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * File().Size));
}

void LinesPassedToTheLastSection(benchmark::State& State, const char* Name) {
    for (auto _ : State)
        OverTheFile(Name, [] {
            for (int Passed = 0; Passed < File().Delimiters; ++Passed) SkipPastMarkerLine(1, '~', Here);
        });
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * File().Size));
}

BENCHMARK(PlainBlockReads)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EveryLineGathered, Cp437, "B.HLP")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EveryLineGathered, Utf8, "U.HLP")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LinesPassedToTheLastSection, Cp437, "B.HLP")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LinesPassedToTheLastSection, Utf8, "U.HLP")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvex

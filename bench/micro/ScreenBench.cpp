// Console bytes through the screen model: a section's lines written by the teletype rules and
// scrolled up the 80 x 25 screen, against copying the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/PcScreen.h"

namespace orvex::platform {
namespace {

// Lines of 0 to 79 bytes, as a section holds them, each with its CR LF.
std::vector<std::string> SectionLines() {
    std::vector<std::string> Lines;
    for (unsigned Line = 0; Line < 4096; ++Line)
        Lines.push_back(std::string((Line * 37) % 80, static_cast<char>('a' + Line % 26)) + "\r\n");
    return Lines;
}

std::int64_t ByteCount(const std::vector<std::string>& Lines) {
    std::int64_t Count = 0;
    for (const auto& Line : Lines) Count += static_cast<std::int64_t>(Line.size());
    return Count;
}

void LinesThroughTheTeletype(benchmark::State& State) {
    const auto Lines = SectionLines();
    PcScreen Screen;
    ResetScreen(Screen);
    for (auto _ : State) {
        for (const auto& Line : Lines) TeletypeText(Screen, Line);
        benchmark::DoNotOptimize(Screen.Generation);
    }
    State.SetBytesProcessed(State.iterations() * ByteCount(Lines));
}

void LinesCopied(benchmark::State& State) {
    const auto Lines = SectionLines();
    char Target[128];
    for (auto _ : State) {
        for (const auto& Line : Lines) {
            std::memcpy(Target, Line.data(), Line.size());
            benchmark::ClobberMemory();
        }
    }
    State.SetBytesProcessed(State.iterations() * ByteCount(Lines));
}

BENCHMARK(LinesThroughTheTeletype);
BENCHMARK(LinesCopied);

}  // namespace
}  // namespace orvex::platform

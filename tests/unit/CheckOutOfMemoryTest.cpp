// hlpcheck out of memory: whichever allocation of a run fails, the run ends with an error that says
// so and status 1, never with an escaped exception or an abort (or, where the library does without
// the memory, as a sort does, it reports what it reports with all its memory). The test binary's
// operator new can be told to fail once, at the Nth allocation from now; every other test leaves
// it alone.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string>

#include "FilesTestDirectory.h"
#include "check/CheckCommand.h"

namespace {

// How many allocations may still succeed before one fails; -1: none fails.
std::atomic<long> AllocationsBeforeFailure{-1};

}  // namespace

void* operator new(std::size_t Size) {
    if (AllocationsBeforeFailure.load(std::memory_order_relaxed) >= 0 && AllocationsBeforeFailure.fetch_sub(1) == 0)
        throw std::bad_alloc();
    if (void* Block = std::malloc(Size == 0 ? 1 : Size)) return Block;
    throw std::bad_alloc();
}

// The form that returns nothing when it fails (a sort's buffer) fails with the other.
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(Size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The blocks come from malloc above.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* Block) noexcept { std::free(Block); }
void operator delete(void* Block, std::size_t) noexcept { std::free(Block); }
void operator delete(void* Block, const std::nothrow_t&) noexcept { std::free(Block); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace orvex {
namespace {

// A stream with room made beforehand, so that what the run writes never needs memory.
struct RoomyStream {
    std::ostringstream Stream;
    RoomyStream() {
        Stream.str(std::string(1 << 16, ' '));
        Stream.seekp(0);
    }
    std::string Written() { return Stream.str().substr(0, static_cast<std::size_t>(Stream.tellp())); }
};

TEST(CheckOutOfMemory, EveryAllocationThatFailsEndsTheRunWithAnError) {
    FilesTestDirectory Directory;
    Directory.Write("WARN.HLP", "Rev 1\n4\n~\nmenu\n~\none\t\a" + std::string(90, 'w') + "\n~\ntwo\n");
    Directory.Write("UTF8.HLP", "Rev 1\n2\n~\nmenu\n~\nCaf\xe2\x82\xac\n~\n");
    const std::vector<std::string> Arguments{"-lv", Directory.Name() + "/WARN.HLP", Directory.Name() + "/UTF8.HLP"};
    RoomyStream WholeOut;
    RoomyStream WholeErr;
    const int WholeStatus = RunCheckCommand(Arguments, CheckSetting{"9.9", true}, WholeOut.Stream, WholeErr.Stream);
    ASSERT_EQ(WholeStatus, CheckFoundErrors);  // the file's own error
    int Told = 0;
    for (long Failing = 0;; ++Failing) {
        RoomyStream Out;
        RoomyStream Err;
        AllocationsBeforeFailure = Failing;
        const int Status = RunCheckCommand(Arguments, CheckSetting{"9.9", true}, Out.Stream, Err.Stream);
        if (AllocationsBeforeFailure.exchange(-1) >= 0) break;  // the run needed no more allocations
        EXPECT_EQ(Status, CheckFoundErrors) << "allocation " << Failing;
        if (Err.Written().find("out of memory") != std::string::npos) {
            ++Told;
            continue;
        }
        EXPECT_EQ(Err.Written(), WholeErr.Written()) << "allocation " << Failing;
        EXPECT_EQ(Out.Written(), WholeOut.Written()) << "allocation " << Failing;
    }
    EXPECT_GT(Told, 20);  // the allocations of the run were failed one by one

}

}  // namespace
}  // namespace orvex

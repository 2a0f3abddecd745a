// Frames while output runs: at least 30 a second, never for an unchanged screen, and not many
// more than that however fast the output comes.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/terminal/FramePacing.h"

namespace orvex::platform {
namespace {

TEST(FramePacing, FirstChangeDrawsAtOnceAndAnUnchangedScreenNever) {
    FramePacer Pacer;
    EXPECT_TRUE(FrameDue(Pacer, 1, 1000));
    NoteFrameDrawn(Pacer, 1, 1000);
    EXPECT_FALSE(FrameDue(Pacer, 1, 5000));  // long after, but nothing changed
    EXPECT_TRUE(FrameDue(Pacer, 2, 5000));   // a change after a quiet spell shows at once
}

TEST(FramePacing, LongOutputGetsThirtyFramesASecondAndFewMore) {
    // A million changes in ten seconds, as a long section scrolling past.
    FramePacer Pacer;
    int Frames = 0;
    std::int64_t LongestGapMs = 0;
    for (std::uint64_t Generation = 1; Generation <= 1'000'000; ++Generation) {
        const auto NowMs = static_cast<std::int64_t>(Generation / 100);
        if (!FrameDue(Pacer, Generation, NowMs)) continue;
        if (Frames > 0 && NowMs - Pacer.LastFrameMs > LongestGapMs) LongestGapMs = NowMs - Pacer.LastFrameMs;
        NoteFrameDrawn(Pacer, Generation, NowMs);
        ++Frames;
    }
    EXPECT_LE(LongestGapMs, 1000 / 30);
    EXPECT_GE(Frames, 10 * 30);
    EXPECT_LE(Frames, 10 * 31);
}

}  // namespace
}  // namespace orvex::platform

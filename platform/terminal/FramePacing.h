// When the terminal is brought up to date while output runs: at least 30 times a second, and
// only when the screen model changed since the last frame, so long output costs little more
// than the model itself.
#pragma once

#include <cstdint>

namespace orvex::platform {

constexpr std::int64_t FrameIntervalMs = 33;

struct FramePacer {
    std::uint64_t DrawnGeneration = 0;  // the model's generation the terminal shows
    std::int64_t LastFrameMs = 0;       // when that frame was drawn
    bool Drawn = false;                 // false until the first frame
};

// A frame is due when the model changed and the last frame is at least a frame interval old.
bool FrameDue(const FramePacer& Pacer, std::uint64_t Generation, std::int64_t NowMs);
void NoteFrameDrawn(FramePacer& Pacer, std::uint64_t Generation, std::int64_t NowMs);

}  // namespace orvex::platform

// The frame pacing decision of the terminal host.
#include "platform/terminal/FramePacing.h"

namespace orvex::platform {

bool FrameDue(const FramePacer& Pacer, std::uint64_t Generation, std::int64_t NowMs) {
    if (!Pacer.Drawn) return true;
    return Generation != Pacer.DrawnGeneration && NowMs - Pacer.LastFrameMs >= FrameIntervalMs;
}

void NoteFrameDrawn(FramePacer& Pacer, std::uint64_t Generation, std::int64_t NowMs) {
    Pacer.DrawnGeneration = Generation;
    Pacer.LastFrameMs = NowMs;
    Pacer.Drawn = true;
}

}  // namespace orvex::platform

// The video gateway: loads the "registers" by the function number and calls the PC's video
// functions. Only set cursor (2), read cursor (3), blank window (7 with no line count) and
// write character with attribute (9) do anything on this PC; the rest return 0. Every call
// acts on display page 0.
#include "screen/VideoCall.h"

#include "platform/Pc.h"

namespace orvex {
namespace {
constexpr int Byte(int Value) { return Value & 0xFF; }
}  // namespace

std::uint16_t VideoCall(int Function, int Al, int Bh, int Bl, int Ch, int Cl, int Dh, int Dl) {
    switch (Function & 0x0F) {
    case 2:
        platform::VideoSetCursor(Byte(Dh), Byte(Dl));
        return 0;
    case 3:
        return platform::VideoReadCursor();
    case 7:
        // A line count of 0 blanks the window in the attribute of BH.
        if (Byte(Al) == 0)
            platform::VideoBlankWindow(static_cast<std::uint8_t>(Byte(Bh)), Byte(Ch), Byte(Cl), Byte(Dh), Byte(Dl));
        return 0;
    case 9:
        platform::VideoWriteCharacter(static_cast<std::uint8_t>(Byte(Al)), static_cast<std::uint8_t>(Byte(Bl)),
                                      Ch & 0xFFFF);
        return 0;
    default:
        return 0;
    }
}

}  // namespace orvex

// The single gateway to the PC's video functions: eight small arguments in, one 16-bit result.
#pragma once

#include <cstdint>

namespace orvex {

// Arguments in the order function (AH), AL, BH, BL, CH, CL, DH, DL. Functions 9, 10 and 12 take
// CX from the CH argument and DX from the DH argument as whole values.
std::uint16_t VideoCall(int Function, int Al, int Bh, int Bl, int Ch, int Cl, int Dh, int Dl);

}  // namespace orvex

// Raw writes to an output descriptor: redirected console bytes, and the host's own text after
// the terminal is given back.
#pragma once

#include <string_view>

namespace orvex::platform {

// Writes every byte, over partial writes and interrupted calls; false when the descriptor
// refuses them (a closed pipe, a full disk).
bool WriteAllBytes(int Descriptor, std::string_view Bytes);

}  // namespace orvex::platform

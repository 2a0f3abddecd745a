// Keys from a redirected standard input: every byte is one key, in order, except that the LF
// of a CR LF pair is dropped, so a line end written as CR LF is one Enter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::platform {

struct PipedKeys {
    std::string Buffer;    // bytes read and not yet given as keys
    std::size_t Next = 0;  // index of the next byte to give
    bool AfterCr = false;  // the last key given was a CR (its LF may come in the next block)
};

// Bytes read from the input, in the order they came.
void AddPipedBytes(PipedKeys& Keys, std::string_view Bytes);
// The next key, or nothing when the bytes read so far are used up.
std::optional<std::uint8_t> TakePipedKey(PipedKeys& Keys);

}  // namespace orvex::platform

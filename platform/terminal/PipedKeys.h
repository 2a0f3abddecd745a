// Keys from a redirected standard input: every byte is one key, in order, CR and LF alike, except
// that a typed line ended by CR takes an LF right after it as part of that end, so a line written
// with CR LF is one Enter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::platform {

struct PipedKeys {
    std::string Buffer;         // bytes read and not yet given as keys
    std::size_t Next = 0;       // index of the next byte to give
    bool LineEndedByCr = false; // a typed line just ended with CR (its LF may come in the next block)
};

// Bytes read from the input, in the order they came.
void AddPipedBytes(PipedKeys& Keys, std::string_view Bytes);
// The next key, or nothing when the bytes read so far are used up. InTypedLine: the key is for
// the line input.
std::optional<std::uint8_t> TakePipedKey(PipedKeys& Keys, bool InTypedLine);

}  // namespace orvex::platform

// Messages taken from the byte stream as the protocol frames them: header lines ended by CR LF
// ("Content-Length: N", any others passed over), an empty line, then N bytes of JSON. A frame
// that cannot be read is passed over whole, so that the stream goes on with the next one, and
// nothing the client sends makes the reader hold more than one message of the largest size.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvex {

// The longest header the reader waits for the end of.
constexpr std::size_t MostHeaderBytes = 8 * 1024;

struct MessageReader {
    std::size_t MostBodyBytes = 0;  // the largest message taken
    std::string Pending;            // bytes received and not yet taken
    std::size_t Skipping = 0;       // bytes of a refused message still to be dropped as they come
};

enum class FrameKind {
    Message,    // Body holds the message
    Malformed,  // a header that cannot be read; it was passed over
    TooLarge,   // a message over the limit; its bytes are dropped as they come
};

struct Frame {
    FrameKind Kind = FrameKind::Message;
    std::string Body;  // the message, or why the frame was refused
};

// Takes in bytes as they were read.
void TakeBytes(MessageReader& Reader, std::string_view Bytes);

// The next whole frame, if one has come.
std::optional<Frame> NextFrame(MessageReader& Reader);

}  // namespace orvex

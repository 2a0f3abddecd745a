// The language server's two streams: the messages of the editor on standard input, its answers
// on standard output, as plain bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/DosFiles.h"

namespace orvex::platform {

// Up to Size bytes of standard input, waiting for them; Count 0 at its end. A read interrupted
// by a signal is tried again.
BlockRead ReadStandardInput(std::uint8_t* Buffer, std::size_t Size);

// All the bytes to standard output; false when it cannot take them (the reader has gone).
bool WriteStandardOutput(std::string_view Bytes);

// A broken pipe is told by the write's failure, not by the end of the process.
void IgnoreBrokenPipe();

}  // namespace orvex::platform

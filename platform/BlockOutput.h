// A stream whose bytes go out in blocks through a writer function, for outputs whose failure must
// be told with its reason: the first failure is kept, and nothing is written after it.
#pragma once

#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

namespace orvex::platform {

// Hands all the bytes on; false, with the reason, when they cannot be written.
using BlockWriter = std::function<bool(std::string_view Bytes, std::string& Reason)>;

class BlockOutput : public std::streambuf {
public:
    explicit BlockOutput(BlockWriter Writer);
    BlockOutput(const BlockOutput&) = delete;
    BlockOutput& operator=(const BlockOutput&) = delete;

    // Writes what is held; false once any write has failed.
    bool Flush();
    // Why a write failed; empty while none has.
    const std::string& Failure() const { return Reason; }

protected:
    int_type overflow(int_type Character) override;
    int sync() override;

private:
    BlockWriter Writer;
    std::string Reason;
    char Buffer[1 << 16];
};

}  // namespace orvex::platform

// Output in blocks through a writer function.
#include "platform/BlockOutput.h"

#include <utility>

namespace orvex::platform {

BlockOutput::BlockOutput(BlockWriter GivenWriter) : Writer(std::move(GivenWriter)) {
    setp(Buffer, Buffer + sizeof Buffer);
}

bool BlockOutput::Flush() {
    // A writer that fails without giving a reason still leaves one here, so Failure is empty
    // exactly while no write has failed, and the writer is never called again after a failure.
    if (Reason.empty() && pptr() > pbase() &&
        !Writer(std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase())), Reason) && Reason.empty())
        Reason = "cannot be written";
    // Held bytes are dropped whether or not they went out, so the buffer always starts over empty.
    setp(Buffer, Buffer + sizeof Buffer);
    return Reason.empty();
}

BlockOutput::int_type BlockOutput::overflow(int_type Character) {
    if (!Flush()) return traits_type::eof();
    if (!traits_type::eq_int_type(Character, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(Character);
        pbump(1);
    }
    return traits_type::not_eof(Character);
}

int BlockOutput::sync() { return Flush() ? 0 : -1; }

}  // namespace orvex::platform

// One key per byte from redirected input; CR LF is one end of a typed line only.
#include "platform/terminal/PipedKeys.h"

namespace orvex::platform {

void AddPipedBytes(PipedKeys& Keys, std::string_view Bytes) {
    if (Keys.Next == Keys.Buffer.size()) {
        Keys.Buffer.clear();
        Keys.Next = 0;
    }
    Keys.Buffer.append(Bytes);
}

std::optional<std::uint8_t> TakePipedKey(PipedKeys& Keys, bool InTypedLine) {
    if (Keys.Next == Keys.Buffer.size()) return std::nullopt;
    if (Keys.LineEndedByCr) {
        Keys.LineEndedByCr = false;
        if (Keys.Buffer[Keys.Next] == '\n' && ++Keys.Next == Keys.Buffer.size()) return std::nullopt;
    }
    const auto Key = static_cast<std::uint8_t>(Keys.Buffer[Keys.Next++]);
    Keys.LineEndedByCr = InTypedLine && Key == '\r';
    return Key;
}

}  // namespace orvex::platform

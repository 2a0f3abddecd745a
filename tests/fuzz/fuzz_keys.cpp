// The terminal key decoder: bytes arriving in chunks at advancing times, and quiet spells that
// let the escape timeout run out, read through the built-in key table or through a terminal's
// table of odd sequences (prefixes of one another, of the built-in ones, of control sequences).
// Every key that comes out must be a PC key code the viewer knows, a key without a character
// must be 0 and a known scan code, nothing may stay pending once the timeout has passed, and
// what is pending never grows past a bound.
//
// Input: byte 0 says whether the terminal sends UTF-8 (bit 0) and whether a terminal's table
// follows (bit 1): a count byte N, then N & 7 sequences, each a length byte L, Esc and the next
// L & 0x1F bytes, and a byte that picks the PC key (one of the terminfo keys). Then records: a
// byte C; when its top bit is set, a quiet spell of (C & 0x7F) milliseconds; otherwise the next
// (C & 0x1F) + 1 bytes arrive after ((C >> 5) & 3) * 20 milliseconds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/KeyDecoder.h"
#include "platform/KeySequences.h"

namespace {

using namespace orvex::platform;

const std::set<std::uint8_t> ScanCodes{72, 80, 75, 77, 71, 79, 73, 81, 82, 83, 59, 60, 61,
                                       62, 63, 64, 65, 66, 67, 68, 133, 134};

void Check(bool Holds) {
    if (!Holds) std::abort();
}

// A key with a character: a control key (Ctrl-A to Ctrl-Z, Esc and the four after it, as a PC
// keyboard gives them), printable ASCII, or, from a UTF-8 terminal only, a code page 437 byte
// of 127 and above (127 is the small house, typed as U+2302). Never 0 alone; the terminal's own
// DEL byte is Backspace.
bool IsCharacterKey(std::uint8_t Key, bool Utf8) { return (Key >= 1 && Key <= 126) || (Utf8 && Key >= 127); }

// Says which key is wrong, with the keys around it.
void CheckKey(bool Holds, std::string_view Keys, std::size_t At) {
    if (Holds) return;
    std::fprintf(stderr, "bad key at %zu of %zu:", At, Keys.size());
    for (std::size_t Near = At >= 8 ? At - 8 : 0; Near < Keys.size() && Near < At + 8; ++Near)
        std::fprintf(stderr, " %d", static_cast<std::uint8_t>(Keys[Near]));
    std::fprintf(stderr, "\n");
    std::abort();
}

void CheckKeys(std::string_view Keys, bool Utf8) {
    for (std::size_t At = 0; At < Keys.size(); ++At) {
        const auto Key = static_cast<std::uint8_t>(Keys[At]);
        if (Key == 0) {
            CheckKey(At + 1 < Keys.size() && ScanCodes.count(static_cast<std::uint8_t>(Keys[At + 1])) == 1, Keys, At);
            ++At;
        } else {
            CheckKey(IsCharacterKey(Key, Utf8), Keys, At);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size < 1) return 0;
    KeyDecoder Decoder;
    Decoder.Utf8 = (Data[0] & 1) != 0;
    std::size_t At = 1;
    if ((Data[0] & 2) != 0 && At < Size) {
        std::vector<KeySequence> Terminal;
        for (std::size_t Count = Data[At++] & 7; Count > 0 && At < Size; --Count) {
            const std::size_t Wanted = Data[At++] & 0x1F;
            const std::size_t Length = std::min(Wanted, Size - At);
            std::string Bytes = "\x1b" + std::string(reinterpret_cast<const char*>(Data + At), Length);
            At += Length;
            if (At == Size) break;
            Terminal.push_back({std::move(Bytes), KeyCapabilities[Data[At++] % KeyCapabilities.size()].Key});
        }
        Decoder.Table = TerminalKeyTable(Terminal);
    }
    std::int64_t Now = 1000;
    std::string Keys;
    while (At < Size) {
        const std::uint8_t Record = Data[At++];
        if (Record & 0x80) {
            Now += Record & 0x7F;
            const std::int64_t Deadline = KeyDecoderDeadline(Decoder);
            DecodeKeyTimeout(Decoder, Now, Keys);
            if (Deadline >= 0 && Now >= Deadline) Check(Decoder.Pending.empty());
        } else {
            Now += ((Record >> 5) & 3) * 20;
            const std::size_t Count = std::min<std::size_t>((Record & 0x1F) + 1, Size - At);
            DecodeKeyBytes(Decoder, std::string_view(reinterpret_cast<const char*>(Data + At), Count), Now, Keys);
            At += Count;
        }
        Check(Decoder.Pending.size() <= LongestKeySequence);
        Check(Decoder.Pending.empty() == (KeyDecoderDeadline(Decoder) < 0));
    }
    DecodeKeyTimeout(Decoder, Now + EscapeTimeoutMs, Keys);
    Check(Decoder.Pending.empty() && KeyDecoderDeadline(Decoder) == -1);
    CheckKeys(Keys, Decoder.Utf8);
    return 0;
}

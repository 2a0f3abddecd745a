// Terminal key bytes to PC key codes: control keys, escape sequences of xterm, tmux and the
// Linux console, and UTF-8 characters taken to code page 437.
//
// The bytes of one call are decoded after those left pending by the last; only the unfinished
// tail (the start of an escape sequence or of a UTF-8 character) stays pending.
#include "platform/KeyDecoder.h"

#include <algorithm>
#include <optional>

#include "platform/Cp437.h"

namespace orvex::platform {
namespace {

constexpr char Escape = '\x1b';

// No key sequence is longer; a longer one is unknown and only its first bytes are kept while
// it is unfinished.
constexpr std::size_t LongestSequence = 16;

// PC scan codes of keys that have no character.
constexpr std::uint8_t ScanUp = 72, ScanDown = 80, ScanLeft = 75, ScanRight = 77;
constexpr std::uint8_t ScanHome = 71, ScanEnd = 79, ScanPageUp = 73, ScanPageDown = 81;
constexpr std::uint8_t ScanInsert = 82, ScanDelete = 83;
constexpr std::uint8_t ScanF1 = 59, ScanF11 = 133, ScanF12 = 134;

using Scan = std::optional<std::uint8_t>;

void AddScan(std::string& Keys, std::uint8_t Code) {
    Keys += '\0';
    Keys += static_cast<char>(Code);
}

bool IsParameter(char Byte) { return Byte >= 0x30 && Byte <= 0x3F; }
bool IsIntermediate(char Byte) { return Byte >= 0x20 && Byte <= 0x2F; }
bool IsFinal(char Byte) { return Byte >= 0x40 && Byte <= 0x7E; }

// The key of the final letter shared by the CSI and SS3 forms: arrows, Home, End, F1-F4.
Scan LetterKey(char Final) {
    switch (Final) {
    case 'A': return ScanUp;
    case 'B': return ScanDown;
    case 'C': return ScanRight;
    case 'D': return ScanLeft;
    case 'H': return ScanHome;
    case 'F': return ScanEnd;
    case 'P': case 'Q': case 'R': case 'S': return static_cast<std::uint8_t>(ScanF1 + (Final - 'P'));
    default: return std::nullopt;
    }
}

// The key of ESC [ n ~.
Scan TildeKey(int Number) {
    switch (Number) {
    case 1: case 7: return ScanHome;
    case 4: case 8: return ScanEnd;
    case 2: return ScanInsert;
    case 3: return ScanDelete;
    case 5: return ScanPageUp;
    case 6: return ScanPageDown;
    case 11: case 12: case 13: case 14: case 15:
        return static_cast<std::uint8_t>(ScanF1 + (Number - 11));
    case 17: case 18: case 19: case 20: case 21:
        return static_cast<std::uint8_t>(ScanF1 + 5 + (Number - 17));
    case 23: return ScanF11;
    case 24: return ScanF12;
    default: return std::nullopt;
    }
}

// Larger key numbers all stand for no key; holding them here keeps the sum from overflowing.
constexpr int NoKeyNumber = 1000;

// Parameters of a key sequence: the key number (-1 when left out) and at most one modifier,
// which is ignored (Ctrl+Up is Up). Nothing for other forms (private or too many parameters).
std::optional<int> KeyNumber(std::string_view Parameters) {
    int Number = -1;
    std::size_t At = 0;
    for (; At < Parameters.size() && Parameters[At] >= '0' && Parameters[At] <= '9'; ++At)
        Number = std::min((Number < 0 ? 0 : Number * 10) + (Parameters[At] - '0'), NoKeyNumber);
    if (At == Parameters.size()) return Number;
    if (Parameters[At] != ';') return std::nullopt;
    for (++At; At < Parameters.size(); ++At)
        if (Parameters[At] < '0' || Parameters[At] > '9') return std::nullopt;
    return Number;
}

// The PC key of a complete ESC [ sequence, if it is one we know.
void AddCsiKey(std::string_view Parameters, char Final, std::string& Keys) {
    const auto Number = KeyNumber(Parameters);
    if (!Number) return;
    Scan Code;
    if (Final == '~')
        Code = TildeKey(*Number);
    else if (*Number == -1 || *Number == 1)
        Code = LetterKey(Final);
    if (Code) AddScan(Keys, *Code);
}

// The PC key of a complete ESC O sequence: the cursor and function keys, and the keypad of a
// terminal in application keypad mode.
void AddSs3Key(std::string_view Parameters, char Final, std::string& Keys) {
    if (!KeyNumber(Parameters)) return;
    if (const Scan Code = LetterKey(Final)) {
        AddScan(Keys, *Code);
        return;
    }
    if (Final >= 'p' && Final <= 'y') {
        Keys += static_cast<char>('0' + (Final - 'p'));
        return;
    }
    switch (Final) {
    case 'M': Keys += '\r'; break;
    case 'j': Keys += '*'; break;
    case 'k': Keys += '+'; break;
    case 'l': Keys += ','; break;
    case 'm': Keys += '-'; break;
    case 'n': Keys += '.'; break;
    case 'o': Keys += '/'; break;
    case 'X': Keys += '='; break;
    default: break;
    }
}

// A sequence cut short by a byte that cannot continue it, or by the timeout. Esc with only its
// introducer is Alt with that character (27, then '[' or 'O'); anything longer was a sequence
// and is dropped.
std::size_t AbandonSequence(std::string_view Text, std::size_t Length, std::string& Keys) {
    if (Length <= 2) Keys.append(Text.substr(0, Length));
    return Length;
}

// ESC [ ...: bytes used, or 0 while unfinished. Text starts with ESC [.
std::size_t DecodeCsi(std::string_view Text, std::string& Keys) {
    if (Text.size() < 3) return 0;
    if (Text[2] == '[') {  // the Linux console's F1-F5: ESC [ [ A..E
        if (Text.size() < 4) return 0;
        if (!IsFinal(Text[3])) return AbandonSequence(Text, 3, Keys);
        if (Text[3] >= 'A' && Text[3] <= 'E') AddScan(Keys, static_cast<std::uint8_t>(ScanF1 + (Text[3] - 'A')));
        return 4;
    }
    if (Text[2] == 'M') return Text.size() < 6 ? 0 : 6;  // a mouse report: three bytes follow
    std::size_t End = 2;
    while (End < Text.size() && IsParameter(Text[End])) ++End;
    const std::size_t ParametersEnd = End;
    while (End < Text.size() && IsIntermediate(Text[End])) ++End;
    if (End == Text.size()) return 0;
    if (!IsFinal(Text[End])) return AbandonSequence(Text, End, Keys);
    if (ParametersEnd == End && End < LongestSequence)
        AddCsiKey(Text.substr(2, ParametersEnd - 2), Text[End], Keys);
    return End + 1;
}

// ESC O ...: bytes used, or 0 while unfinished. Text starts with ESC O.
std::size_t DecodeSs3(std::string_view Text, std::string& Keys) {
    std::size_t End = 2;
    while (End < Text.size() && IsParameter(Text[End])) ++End;
    if (End == Text.size()) return 0;
    if (!IsFinal(Text[End])) return AbandonSequence(Text, End, Keys);
    if (End < LongestSequence) AddSs3Key(Text.substr(2, End - 2), Text[End], Keys);
    return End + 1;
}

// Text starts with ESC: bytes used, or 0 while unfinished.
std::size_t DecodeEscape(std::string_view Text, std::string& Keys) {
    if (Text.size() < 2) return 0;
    if (Text[1] == '[') return DecodeCsi(Text, Keys);
    if (Text[1] == 'O') return DecodeSs3(Text, Keys);
    Keys += Escape;  // Esc, or Alt with the key that follows
    return 1;
}

// Text starts with a byte of 128 or above: bytes used, or 0 while unfinished. A character
// whose code page 437 byte is a control code is dropped: typed text never stands in for
// Enter, Esc or Ctrl-C.
std::size_t DecodeUtf8(std::string_view Text, std::string& Keys) {
    const auto Lead = static_cast<unsigned char>(Text[0]);
    std::size_t Length = 0;
    char32_t CodePoint = 0;
    char32_t Smallest = 0;  // below it the character was spelt too long
    if (Lead >= 0xC2 && Lead <= 0xDF) {
        Length = 2;
        CodePoint = Lead & 0x1Fu;
        Smallest = 0x80;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Length = 3;
        CodePoint = Lead & 0x0Fu;
        Smallest = 0x800;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Length = 4;
        CodePoint = Lead & 0x07u;
        Smallest = 0x10000;
    } else {
        return 1;  // a stray continuation byte or a byte that never starts a character
    }
    for (std::size_t At = 1; At < Length; ++At) {
        if (At == Text.size()) return 0;
        const auto Next = static_cast<unsigned char>(Text[At]);
        if ((Next & 0xC0u) != 0x80) return At;  // the byte after the broken start is decoded anew
        CodePoint = (CodePoint << 6) | (Next & 0x3Fu);
    }
    if (CodePoint < Smallest || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF) || CodePoint > 0x10FFFF)
        return Length;
    if (const auto Byte = Cp437FromUnicode(CodePoint); Byte && *Byte >= 0x20) Keys += static_cast<char>(*Byte);
    return Length;
}

// One key, escape sequence or character from the start of Text: bytes used, or 0 while
// unfinished.
std::size_t DecodeOne(std::string_view Text, bool Utf8, std::string& Keys) {
    const char Byte = Text[0];
    if (Byte == Escape) return DecodeEscape(Text, Keys);
    if (static_cast<unsigned char>(Byte) >= 0x80) return Utf8 ? DecodeUtf8(Text, Keys) : 1;
    switch (Byte) {
    case '\0': break;  // Ctrl-Space: a 0 would pass for the start of a key without a character
    case '\x7f': Keys += '\b'; break;
    default: Keys += Byte; break;
    }
    return 1;
}

}  // namespace

void DecodeKeyBytes(KeyDecoder& Decoder, std::string_view Bytes, std::int64_t NowMs, std::string& Keys) {
    std::string Text = Decoder.Pending;
    Text.append(Bytes);
    std::size_t At = 0;
    while (At < Text.size()) {
        const std::size_t Used = DecodeOne(std::string_view(Text).substr(At), Decoder.Utf8, Keys);
        if (Used == 0) break;
        At += Used;
    }
    // An endless unfinished sequence keeps only enough bytes to stay too long to be a key.
    Decoder.Pending = Text.substr(At, LongestSequence);
    if (!Decoder.Pending.empty() && !Bytes.empty()) Decoder.PendingSinceMs = NowMs;
}

void DecodeKeyTimeout(KeyDecoder& Decoder, std::int64_t NowMs, std::string& Keys) {
    if (Decoder.Pending.empty() || NowMs < KeyDecoderDeadline(Decoder)) return;
    if (Decoder.Pending[0] == Escape) AbandonSequence(Decoder.Pending, Decoder.Pending.size(), Keys);
    Decoder.Pending.clear();  // an unfinished UTF-8 character is dropped
}

std::int64_t KeyDecoderDeadline(const KeyDecoder& Decoder) {
    return Decoder.Pending.empty() ? -1 : Decoder.PendingSinceMs + EscapeTimeoutMs;
}

}  // namespace orvex::platform

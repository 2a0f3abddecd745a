// Terminal key bytes to PC key codes: control keys, the escape sequences of the decoder's table
// and their modified forms, and UTF-8 characters taken to code page 437.
//
// The bytes of one call are decoded after those left pending by the last; only the unfinished
// tail (the start of an escape sequence or of a UTF-8 character) stays pending.
#include "platform/KeyDecoder.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "platform/Cp437.h"

namespace orvex::platform {
namespace {

constexpr char Escape = '\x1b';

bool IsParameter(char Byte) { return Byte >= 0x30 && Byte <= 0x3F; }
bool IsIntermediate(char Byte) { return Byte >= 0x20 && Byte <= 0x2F; }
bool IsFinal(char Byte) { return Byte >= 0x40 && Byte <= 0x7E; }
bool IsNumber(std::string_view Text) {
    return !Text.empty() && std::all_of(Text.begin(), Text.end(), [](char Byte) { return Byte >= '0' && Byte <= '9'; });
}

// The key of the first of the spellings that the table holds, if any.
void AddTableKey(const KeyTable& Table, std::initializer_list<std::string> Spellings, std::string& Keys) {
    for (const std::string& Spelling : Spellings) {
        const auto Found = std::find_if(Table.begin(), Table.end(), [&](const KeySequence& Each) { return Each.Bytes == Spelling; });
        if (Found != Table.end()) {
            AppendKey(Keys, Found->Key);
            return;
        }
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

// The key of a complete ESC [ sequence that the table does not hold as it came: the numbered
// key ("[5~") for xterm's "[5;3~" and rxvt's "[5^", "[5$" and "[5@"; the letter's key ("[A" or
// "OA") for xterm's "[1;5A" and rxvt's shifted arrows "[a" to "[d".
void AddCsiKey(const KeyTable& Table, std::string_view Parameters, char Final, std::string& Keys) {
    const auto Number = KeyNumber(Parameters);
    if (!Number) return;
    if (Final == '~' || Final == '^' || Final == '$' || Final == '@') {
        if (*Number >= 0) AddTableKey(Table, {"\x1b[" + std::to_string(*Number) + "~"}, Keys);
        return;
    }
    if (*Number != -1 && *Number != 1) return;
    const char Letter = Parameters.empty() && Final >= 'a' && Final <= 'd' ? static_cast<char>(Final - 'a' + 'A') : Final;
    AddTableKey(Table, {std::string("\x1b[") + Letter, std::string("\x1bO") + Letter}, Keys);
}

// The key of a complete ESC O sequence that the table does not hold as it came: xterm's "O5P"
// is "OP", rxvt's Ctrl+arrows "Oa" to "Od" are "OA" to "OD".
void AddSs3Key(const KeyTable& Table, std::string_view Parameters, char Final, std::string& Keys) {
    if (!KeyNumber(Parameters)) return;
    const char Letter = Final >= 'a' && Final <= 'd' ? static_cast<char>(Final - 'a' + 'A') : Final;
    AddTableKey(Table, {std::string("\x1bO") + Letter, std::string("\x1b[") + Letter}, Keys);
}

// A byte below 128 as the key it is alone: Ctrl-Space (0) is dropped, as a 0 would pass for the
// start of a key without a character; the terminal's DEL is Backspace.
void AddPlainKey(char Byte, std::string& Keys) {
    if (Byte == '\0' || static_cast<unsigned char>(Byte) >= 0x80) return;
    Keys += Byte == '\x7f' ? '\b' : Byte;
}

// A sequence cut short by a byte that cannot continue it, or by the timeout. Esc with one byte
// after it is Alt with that key (27, then '[' or 'O', or whatever byte began a sequence of the
// table; a lone byte of a UTF-8 character is none); anything longer was a sequence and is dropped.
std::size_t AbandonSequence(std::string_view Text, std::size_t Length, std::string& Keys) {
    if (Length <= 2) {
        Keys += Escape;
        if (Length == 2) AddPlainKey(Text[1], Keys);
    }
    return Length;
}

// ESC [ ...: bytes used, or 0 while unfinished. Text starts with ESC [.
std::size_t DecodeCsi(std::string_view Text, const KeyTable& Table, std::string& Keys) {
    if (Text.size() < 3) return 0;
    if (Text[2] == '[') {  // the Linux console's form, ESC [ [ and a letter
        if (Text.size() < 4) return 0;
        if (!IsFinal(Text[3])) return AbandonSequence(Text, 3, Keys);
        return 4;  // the console's keys are in the table: this one is none of them
    }
    if (Text[2] == 'M') return Text.size() < 6 ? 0 : 6;  // a mouse report: three bytes follow
    std::size_t End = 2;
    while (End < Text.size() && IsParameter(Text[End])) ++End;
    const std::size_t ParametersEnd = End;
    const std::string_view Parameters = Text.substr(2, ParametersEnd - 2);
    // rxvt's Shift with a numbered key ends in '$', which would otherwise begin the end of a
    // longer sequence.
    if (End < Text.size() && Text[End] == '$' && IsNumber(Parameters)) {
        if (End < LongestKeySequence) AddCsiKey(Table, Parameters, '$', Keys);
        return End + 1;
    }
    while (End < Text.size() && IsIntermediate(Text[End])) ++End;
    if (End == Text.size()) return 0;
    if (!IsFinal(Text[End])) return AbandonSequence(Text, End, Keys);
    if (ParametersEnd == End && End < LongestKeySequence) AddCsiKey(Table, Parameters, Text[End], Keys);
    return End + 1;
}

// ESC O ...: bytes used, or 0 while unfinished. Text starts with ESC O.
std::size_t DecodeSs3(std::string_view Text, const KeyTable& Table, std::string& Keys) {
    std::size_t End = 2;
    while (End < Text.size() && IsParameter(Text[End])) ++End;
    if (End == Text.size()) return 0;
    if (!IsFinal(Text[End])) return AbandonSequence(Text, End, Keys);
    if (End < LongestKeySequence) AddSs3Key(Table, Text.substr(2, End - 2), Text[End], Keys);
    return End + 1;
}

// Text starts with ESC: bytes used, or 0 while unfinished. The table first, in whatever form
// its sequences come: the longest one that Text starts with, the first listed among equals;
// while Text is the start of one of them, more bytes are awaited.
std::size_t DecodeEscape(std::string_view Text, const KeyTable& Table, std::string& Keys) {
    if (Text.size() < 2) return 0;
    const KeySequence* Found = nullptr;
    bool Unfinished = false;
    for (const KeySequence& Each : Table) {
        if (Text.starts_with(Each.Bytes)) {
            if (Found == nullptr || Each.Bytes.size() > Found->Bytes.size()) Found = &Each;
        } else if (std::string_view(Each.Bytes).starts_with(Text)) {
            Unfinished = true;
        }
    }
    if (Found != nullptr) {
        AppendKey(Keys, Found->Key);
        return Found->Bytes.size();
    }
    if (Unfinished) return 0;
    if (Text[1] == '[') return DecodeCsi(Text, Table, Keys);
    if (Text[1] == 'O') return DecodeSs3(Text, Table, Keys);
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
std::size_t DecodeOne(std::string_view Text, const KeyDecoder& Decoder, std::string& Keys) {
    const char Byte = Text[0];
    if (Byte == Escape) return DecodeEscape(Text, Decoder.Table, Keys);
    if (static_cast<unsigned char>(Byte) >= 0x80) return Decoder.Utf8 ? DecodeUtf8(Text, Keys) : 1;
    AddPlainKey(Byte, Keys);
    return 1;
}

}  // namespace

void DecodeKeyBytes(KeyDecoder& Decoder, std::string_view Bytes, std::int64_t NowMs, std::string& Keys) {
    std::string Text = Decoder.Pending;
    Text.append(Bytes);
    std::size_t At = 0;
    while (At < Text.size()) {
        const std::size_t Used = DecodeOne(std::string_view(Text).substr(At), Decoder, Keys);
        if (Used == 0) break;
        At += Used;
    }
    // An endless unfinished sequence keeps only enough bytes to stay too long to be a key.
    Decoder.Pending = Text.substr(At, LongestKeySequence);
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

// The keys a terminal sends as escape sequences, as data: each sequence with the PC key it stands
// for. The key decoder reads keys through one such table; the terminal host makes it of the
// terminal's own sequences (its terminfo entry) followed by the built-in ones, which cover the
// common terminals when the entry is missing or incomplete.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvex::platform {

// The PC scan codes of the keys that have no character.
namespace PcScan {
constexpr std::uint8_t Up = 72, Down = 80, Left = 75, Right = 77;
constexpr std::uint8_t Home = 71, End = 79, PageUp = 73, PageDown = 81;
constexpr std::uint8_t Insert = 82, Delete = 83;
constexpr std::uint8_t F1 = 59, F10 = 68, F11 = 133, F12 = 134;
}  // namespace PcScan

// A PC key as the keyboard gives it: a character, or 0 and the scan code of a key without one.
struct PcKey {
    std::uint8_t Character = 0;
    std::uint8_t ScanCode = 0;  // when Character is 0
    bool operator==(const PcKey&) const = default;
};
constexpr PcKey ScanKey(std::uint8_t Code) { return {0, Code}; }
constexpr PcKey CharacterKey(char Character) { return {static_cast<std::uint8_t>(Character), 0}; }
// F1 to F12 by number.
constexpr PcKey FunctionKey(int Number) {
    return ScanKey(Number == 11 ? PcScan::F11 : Number == 12 ? PcScan::F12 : static_cast<std::uint8_t>(PcScan::F1 + Number - 1));
}

// The key's codes as the type-ahead holds them: the character, or 0 and the scan code.
void AppendKey(std::string& Keys, PcKey Key);

struct KeySequence {
    std::string Bytes;  // what the terminal sends, starting with Esc
    PcKey Key;
};
// Looked up from the front: a terminal's own sequences come before the built-in ones.
using KeyTable = std::vector<KeySequence>;

// No key sequence is longer; a longer one is no key.
constexpr std::size_t LongestKeySequence = 16;

// The sequences of xterm (in normal and application mode), the VT220 and rxvt family, screen,
// tmux and the Linux console, and the keypad's in application mode.
const KeyTable& BuiltInKeyTable();

// The terminal's own sequences ahead of the built-in ones. A sequence that does not start with Esc
// (it would take an ordinary character away from the user), that is Esc alone or longer than
// LongestKeySequence is left out.
KeyTable TerminalKeyTable(const std::vector<KeySequence>& Terminal);

// The terminfo capabilities of keys and the PC key each stands for: the cursor and editing keys,
// F1 to F12, their shifted forms (a modifier is ignored, as in the decoder) and keypad Enter.
struct KeyCapability {
    const char* Name;
    PcKey Key;
};
extern const std::array<KeyCapability, 33> KeyCapabilities;

}  // namespace orvex::platform

// Keyboard services: test for a key, read one key without echo, read one typed line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvex {

constexpr std::size_t LineInputRoom = 254;

// What ReadKey gives for a key without a character (a cursor or function key): it counts as a
// key where any key is awaited and names no answer.
constexpr std::uint8_t NoCharacter = 0;

bool KeyWaiting();
// The next key: its character code, 1 to 255, or NoCharacter for a key that has none, which the
// keyboard delivers as 0 and its scan code, taken here together as one key.
std::uint8_t ReadKey();
// Writes the prompt and a blank on the console, reads a line of at most 254 characters with
// echo and editing, ends the console line; the print column is 1 afterwards.
std::string InputLine(std::string_view Prompt);

}  // namespace orvex

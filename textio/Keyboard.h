// Keyboard services: test for a key, read one key without echo, read one typed line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvex {

constexpr std::size_t LineInputRoom = 254;

bool KeyWaiting();
// The next key, 1 to 255; a key without a character comes back as its scan code.
std::uint8_t ReadKey();
// Writes the prompt and a blank on the console, reads a line of at most 254 characters with
// echo and editing, ends the console line; the print column is 1 afterwards.
std::string InputLine(std::string_view Prompt);

}  // namespace orvex

// The characters a UTF-8 help file's stand-ins keep, found again when the text is written: the
// viewer's texts stay bytes, and what it writes are the lines it read or parts of them (a title
// after its keyword), so the output looks each text up in the lines read lately.
#pragma once

#include <string_view>

#include "textio/TextEncoding.h"

namespace orvex {

// A line just read whose stand-ins keep their characters (Characters is not empty).
void RememberLineCharacters(std::string_view Line, LineCharacters Characters);

// The characters for a text about to be written, one per byte, taken from the line read latest
// that holds the text; empty when no such line is remembered or the text holds no stand-in.
// Costs nothing while no line with kept characters has been read.
LineCharacters CharactersOfText(std::string_view Text);

// A run starts with nothing remembered.
void ForgetLineCharacters();

}  // namespace orvex

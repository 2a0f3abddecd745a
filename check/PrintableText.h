// What the checker prints of bytes from outside (help file text, file names, arguments): only
// printable characters, never a terminal control code.
#pragma once

#include <string>
#include <string_view>

#include "textio/TextEncoding.h"

namespace orvex {

// Help file text as the viewer's screen shows it: each byte its code page 437 glyph, in UTF-8
// when the terminal takes it, otherwise its plain ASCII stand-in; a tab shows as a blank.
std::string ShownText(std::string_view Bytes, bool Utf8);

// A line for a page or a document in UTF-8: every byte its code page 437 glyph, a control byte
// too (it never acts), and a tab as blanks up to the next multiple of 8, as the screen lays it out.
std::string GlyphLine(std::string_view Bytes);

// The same for a line of a UTF-8 file with its line characters (one for each byte, or empty): a
// stand-in whose own character is kept shows as that character, in the one column it takes.
std::string GlyphLine(std::string_view Bytes, std::u32string_view Characters);

// A name as typed: printable ASCII as it is, every other byte as \xHH.
std::string EscapedName(std::string_view Name);

}  // namespace orvex

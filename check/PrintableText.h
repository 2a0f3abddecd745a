// What the checker prints of bytes from outside (help file text, file names, arguments): only
// printable characters, never a terminal control code.
#pragma once

#include <span>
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

// The same for a line of a UTF-8 file, whose notes (their columns counted from FirstColumn of the
// line) name the characters that stand as the stand-in byte: each takes its own character again,
// in the one column the stand-in took.
std::string GlyphLine(std::string_view Bytes, std::span<const CharacterNote> Notes, std::size_t FirstColumn = 0);

// A name as typed: printable ASCII as it is, every other byte as \xHH.
std::string EscapedName(std::string_view Name);

}  // namespace orvex

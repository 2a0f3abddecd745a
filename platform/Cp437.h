// Code page 437: the glyph each byte shows on the PC screen, and the byte a typed character
// stands for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::platform {

// The Unicode code point of the byte's glyph (0 shows as a blank, 1 as a smiling face, 0xC4 as a
// horizontal box line, 0x82 as e-acute, ...).
char32_t Cp437Glyph(std::uint8_t Byte);

// The nearest plain ASCII character for a terminal that cannot show the glyph: box drawing as
// '+', '-' and '|', accented letters as their base letter, others as a printable stand-in.
// Never a control character.
char Cp437Ascii(std::uint8_t Byte);

// The byte whose glyph is the code point, for characters typed in a UTF-8 terminal: only code
// points of 128 and above map (ASCII is itself); nothing when code page 437 lacks it.
std::optional<std::uint8_t> Cp437FromUnicode(char32_t CodePoint);

// UTF-8 text of the system (a file name, an error, a command's words) in the PC's bytes, for the
// screen: each character as its code page 437 byte, one without a byte, a control character or a
// byte that is not UTF-8 as '?', a character that shows nothing or turns the writing direction
// (zero-width, bidirectional marks and overrides) left out, so nothing in it moves the cursor.
std::string Cp437FromText(std::string_view Text);

// Appends the UTF-8 form of a code point (which must be a valid character).
void AppendUtf8(std::string& Text, char32_t CodePoint);

// Printed bytes as UTF-8 text: each byte becomes the character of its glyph, except those that
// lay out the page (CR, LF, form feed and tab), which stay as they are. An escape or a bell of a
// help file thus never reaches whatever shows the text as a control. Characters is empty, or
// holds for each byte the character its stand-in keeps (0: the byte's glyph).
std::string PrintedUtf8(std::string_view Bytes, std::u32string_view Characters = {});

}  // namespace orvex::platform

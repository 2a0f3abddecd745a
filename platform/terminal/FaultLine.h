// The one line on standard error that tells, after the terminal is given back, why a program
// ended with a fault: "PROGRAM: FILE:LINE: REASON", every byte of it safe to show.
#pragma once

#include <string>
#include <string_view>

#include "platform/Pc.h"

namespace orvex::platform {

// Text from outside (a typed name, a directory) as a terminal may show it: the characters the
// locale prints stay; a control character, a character that shows nothing or reorders the text
// (bidirectional controls, zero-width characters, soft hyphen, ...), or a byte that is no
// character, shows as the code page 437 glyphs of its bytes, in UTF-8 when the terminal takes
// them, else as plain ASCII stand-ins.
std::string PrintableText(std::string_view Bytes, bool Utf8);

// The line, with its line end; FILE and LINE are left out where the notice has none.
std::string FaultLine(std::string_view Program, const FaultNotice& Notice, bool Utf8);

}  // namespace orvex::platform

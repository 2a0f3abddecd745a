// The general build's command line: which help file to show, or the usage screen.
#pragma once

#include <string>
#include <string_view>

#include "textio/Text.h"

namespace orvex {

// Settles HelpFileName from the command tail: the default (with two lines saying so) when it
// is empty; the usage screen when it holds "?", "\" or "*"; otherwise the upper-cased name cut at
// its first full stop, to 10 characters when it holds a colon and to 8 otherwise, with ".HLP".
// A tail holding "/" names a directory before its last "/", where the help file is looked up
// from then on; the name is made from what follows it. Returns, when the name typed was cut, how
// it was cut in the user's words (for the line on standard error when the file is not found);
// empty when nothing was cut.
std::string SettleHelpFileName(std::string_view CommandTail);

}  // namespace orvex

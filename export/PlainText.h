// A help file as UTF-8 plain text for search engines, diff and grep: the title, the file date and
// the cover text, then the menu block, then each section, the parts separated by form feeds.
#pragma once

#include <string>

#include "export/ExportedHelpFile.h"

namespace orvex {

std::string PlainTextDocument(const ExportedHelpFile& Contents);

}  // namespace orvex

// A help file as one self-contained web page: no outside assets and no script, every line of the
// file escaped, an 80-column monospace look in light and dark, each section on a page of its own
// when printed.
#pragma once

#include <string>

#include "export/ExportedHelpFile.h"

namespace orvex {

// The anchor of a section: "section-3"; the outline links to "#section-3".
std::string SectionAnchor(std::int64_t Number);

std::string HtmlPage(const ExportedHelpFile& Contents);

}  // namespace orvex

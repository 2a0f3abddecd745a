// Finding one's way in a help file: the outline of its parts, folding by section, the jump from a
// menu line to its section, and hovers that say what a line is and what it does in the viewer.
#pragma once

#include <nlohmann/json.hpp>

#include "lsp/OpenDocument.h"

namespace orvex {

// The date line, the count line, the preamble, the menu and each section (named by its number
// and its first line), as document symbols.
nlohmann::json DocumentSymbolsJson(OpenDocument& Open, PositionEncoding Encoding);

// The preamble, the menu block and each section, folded from its first line.
nlohmann::json FoldingRangesJson(OpenDocument& Open, PositionEncoding Encoding);

// From a menu line to the section whose number stands under the cursor, or else first in it;
// null where there is none.
nlohmann::json DefinitionJson(OpenDocument& Open, TextPosition Position, PositionEncoding Encoding);

// What the line under the cursor is: the count line's promise against what the file holds, a
// section's number and what it takes on the screen, a preamble keyword's effect; null elsewhere.
nlohmann::json HoverJson(OpenDocument& Open, TextPosition Position, PositionEncoding Encoding);

}  // namespace orvex

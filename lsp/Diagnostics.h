// The checker's findings as the editor shows them (diagnostics in hlpcheck's words, at their line
// and column), and the quick fixes of those the checker marks as mendable.
#pragma once

#include <nlohmann/json.hpp>

#include "lsp/OpenDocument.h"

namespace orvex {

// The diagnostics of the document's current version: errors, warnings, and notes as information.
nlohmann::json DiagnosticsJson(const OpenDocument& Open, PositionEncoding Encoding);

// The quick fixes of the findings on the lines that the range touches.
nlohmann::json CodeActionsJson(const OpenDocument& Open, const TextRange& Range, PositionEncoding Encoding);

}  // namespace orvex

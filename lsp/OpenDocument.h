// A document the editor has open and what the server knows of its current version: the findings
// (made at every change) and the outline (made when first asked for).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "check/Findings.h"
#include "lsp/Documents.h"
#include "lsp/HeldDocument.h"
#include "lsp/Outline.h"
#include "lsp/Positions.h"

namespace orvex {

struct OpenDocument {
    Document Source;
    HeldDocument Held;  // views Source.Text: made again whenever it changes
    std::vector<Finding> Findings;
    std::optional<DocumentOutline> Outline;
};

// The version just made: held again and checked, the outline dropped.
void Recheck(OpenDocument& Open, SavedEncoding Saved);

const DocumentOutline& OutlineFor(OpenDocument& Open);

// A protocol position and range of offsets in the text.
nlohmann::json PositionJson(const Document& Source, std::size_t Offset, PositionEncoding Encoding);
nlohmann::json RangeJson(const Document& Source, std::size_t Start, std::size_t End, PositionEncoding Encoding);

// The range of a line the viewers read (1 for the first), without its line end.
nlohmann::json LineRangeJson(const OpenDocument& Open, std::uint64_t Line, PositionEncoding Encoding);

}  // namespace orvex

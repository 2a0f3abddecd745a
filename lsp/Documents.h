// The documents an editor has open, as it sent them: whole on opening, then changed in place
// (a range replaced) or replaced whole, each change giving a new version.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lsp/Positions.h"

namespace orvex {

struct Document {
    std::string Uri;
    std::int64_t Version = 0;
    std::string Text;                // UTF-8, as the client holds it
    std::vector<std::size_t> Lines;  // LineStarts(Text)
};

struct TextChange {
    std::optional<TextRange> Range;  // none: the whole text
    std::string Text;
};

// The document's text with the change made (Lines kept current).
void ApplyChange(Document& Changed, const TextChange& Change, PositionEncoding Encoding);

// The size the text would have after the change, to hold it against a limit before making it.
std::size_t SizeAfter(const Document& Changed, const TextChange& Change, PositionEncoding Encoding);

}  // namespace orvex

// Changes to an open document, made where the client's positions say.
#include "lsp/Documents.h"

#include <algorithm>

namespace orvex {
namespace {

// Byte offsets into the document's text.
struct Span {
    std::size_t Start, End;
};

Span SpanOf(const Document& Changed, const TextRange& Range, PositionEncoding Encoding) {
    const std::size_t Start = OffsetOf(Changed.Text, Changed.Lines, Range.Start, Encoding);
    const std::size_t End = OffsetOf(Changed.Text, Changed.Lines, Range.End, Encoding);
    // The two offsets are put in order, so a range given end first still yields End >= Start, and
    // the length taken from them cannot wrap.
    return {std::min(Start, End), std::max(Start, End)};
}

}  // namespace

std::size_t SizeAfter(const Document& Changed, const TextChange& Change, PositionEncoding Encoding) {
    // With no range the whole text is replaced, so the new size is just the new text's.
    if (!Change.Range) return Change.Text.size();
    const Span Replaced = SpanOf(Changed, *Change.Range, Encoding);
    // Example: a text of 100 bytes with 10 bytes replaced by 4 gives 100 - 10 + 4 = 94.
    return Changed.Text.size() - (Replaced.End - Replaced.Start) + Change.Text.size();
}

void ApplyChange(Document& Changed, const TextChange& Change, PositionEncoding Encoding) {
    if (!Change.Range) {
        Changed.Text = Change.Text;
    } else {
        const Span Replaced = SpanOf(Changed, *Change.Range, Encoding);
        Changed.Text.replace(Replaced.Start, Replaced.End - Replaced.Start, Change.Text);
    }
    // The line starts are recomputed from the whole text after every change, so positions in later
    // changes map against the current text.
    Changed.Lines = LineStarts(Changed.Text);
}

}  // namespace orvex

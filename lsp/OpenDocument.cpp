// The current version of an open document, checked; positions of its text for the protocol.
#include "lsp/OpenDocument.h"

namespace orvex {

void Recheck(OpenDocument& Open, SavedEncoding Saved) {
    // Source.Text must already hold the new version. Held comes first because the check reads it.
    Open.Held = HoldDocument(Open.Source.Text, Saved);
    Open.Findings = CheckHeldDocument(Open.Held);
    // The old outline was made from the previous Held, so it is dropped, to be made again on the
    // next request.
    Open.Outline.reset();
}

const DocumentOutline& OutlineFor(OpenDocument& Open) {
    // Built at most once per version. The reference stays good until the next Recheck.
    if (!Open.Outline) Open.Outline = OutlineOf(Open.Held);
    return *Open.Outline;
}

nlohmann::json PositionJson(const Document& Source, std::size_t Offset, PositionEncoding Encoding) {
    const TextPosition Position = PositionOf(Source.Text, Source.Lines, Offset, Encoding);
    return {{"line", Position.Line}, {"character", Position.Character}};
}

nlohmann::json RangeJson(const Document& Source, std::size_t Start, std::size_t End, PositionEncoding Encoding) {
    return {{"start", PositionJson(Source, Start, Encoding)}, {"end", PositionJson(Source, End, Encoding)}};
}

nlohmann::json LineRangeJson(const OpenDocument& Open, std::uint64_t Line, PositionEncoding Encoding) {
    // Column 0 gives the line's start, and the end leaves out the LF and any CR before it.
    return RangeJson(Open.Source, TextOffsetOf(Open.Held, Line, 0), TextLineEnd(Open.Held, Line), Encoding);
}

}  // namespace orvex

// Findings to diagnostics and their mends to text edits.
#include "lsp/Diagnostics.h"

#include <algorithm>
#include <string>

#include "check/PrintableText.h"
#include "helpfile/HelpFileFormat.h"

namespace orvex {
namespace {

// Byte offsets into the document's text, half-open from Start to End.
struct Span {
    std::size_t Start = 0, End = 0;
};

// Where a finding stands in the text: the file as a whole at its start, a line without its line
// end, a column as the one character there.
Span SpanOf(const OpenDocument& Open, const Finding& Found) {
    // A line of 0 means the file as a whole, which is shown as an empty span at offset 0.
    if (Found.Line == 0) return {};
    const std::size_t LineEnd = TextLineEnd(Open.Held, Found.Line);
    // The start is clamped to the line end, so a column beyond the line's text lands at its end
    // and never in the next line.
    const std::size_t Start = std::min(LineEnd, TextOffsetOf(Open.Held, Found.Line, static_cast<std::uint64_t>(Found.Column)));
    if (Found.Column == 0) return {Start, LineEnd};
    // The span runs to NextCharacter's offset from Start, clamped to the line end, so a column at
    // the line end gives an empty span.
    return {Start, std::min(LineEnd, NextCharacter(Open.Source.Text, Start))};
}

// These are the editor's severity numbers: 1 error, 2 warning, 3 information, so a note shows as
// information. The final return covers any value outside the enum.
int SeverityNumber(Severity Level) {
    switch (Level) {
    case Severity::Error: return 1;
    case Severity::Warning: return 2;
    case Severity::Note: return 3;
    }
    return 3;
}

nlohmann::json DiagnosticOf(const OpenDocument& Open, const Finding& Found, PositionEncoding Encoding) {
    const Span Where = SpanOf(Open, Found);
    return {{"range", RangeJson(Open.Source, Where.Start, Where.End, Encoding)},
            {"severity", SeverityNumber(Found.Level)},
            {"source", "hlpcheck"},
            {"message", ShownText(Found.Message, true)}};
}

// One replacement in the text, with the title its quick fix shows.
struct Edit {
    Span Replaced;
    std::string NewText;
    std::string Title;
};

// The count line's number (digits, and a fraction after a point) replaced; a line whose number
// goes on with an exponent is replaced whole, as the exponent would change the new number.
std::optional<Edit> CountLineEdit(const OpenDocument& Open, const Finding& Found) {
    // A mended count outside 1 to MostCount gives no quick fix.
    if (Found.MendedCount < 1 || Found.MendedCount > MostCount) return std::nullopt;
    const std::string_view Content = Open.Source.Text;
    const std::size_t Start = TextOffsetOf(Open.Held, Found.Line, 0);
    const std::size_t End = TextLineEnd(Open.Held, Found.Line);
    // The bounds check stops every scan at the line end.
    const auto IsDigit = [&](std::size_t At) { return At < End && Content[At] >= '0' && Content[At] <= '9'; };
    std::size_t At = Start;
    while (IsDigit(At)) ++At;
    if (At < End && Content[At] == '.')
        for (++At; IsDigit(At);) ++At;
    // Examples: "12abc" has only "12" replaced; "3.5e1" has the whole line replaced because of its
    // exponent; a line that does not start with a digit or a point gives At == Start, so it too is
    // replaced whole.
    if (At == Start || (At < End && (Content[At] == 'e' || Content[At] == 'E'))) At = End;
    // Sections follow SectionsOf: a mended count of 4 gives the title "Set the count line to 4
    // (the file holds 3 sections)".
    const std::int64_t Sections = Found.MendedCount - 1;
    return Edit{{Start, At},
                std::to_string(Found.MendedCount),
                "Set the count line to " + std::to_string(Found.MendedCount) + " (the file holds " +
                    std::to_string(Sections) + (Sections == 1 ? " section)" : " sections)")};
}

std::optional<Edit> EditOf(const OpenDocument& Open, const Finding& Found) {
    const std::string_view Content = Open.Source.Text;
    switch (Found.Fix) {
    case Mend::None: return std::nullopt;
    case Mend::CountLine: return CountLineEdit(Open, Found);
    case Mend::ClosingDelimiter:
        // The delimiter is inserted at the very end of the text, and its line end is "\r\n" only
        // when the text already ends that way.
        return Edit{{Content.size(), Content.size()},
                    Content.ends_with("\r\n") ? "~\r\n" : "~\n",
                    "Close the last section with a delimiter line"};
    case Mend::PrintokInCapitals:
        // The span from column 1 to column 1 plus the keyword's length is replaced by the keyword
        // in capitals.
        return Edit{{TextOffsetOf(Open.Held, Found.Line, 1), TextOffsetOf(Open.Held, Found.Line, PrintPermissionKeyword.size() + 1)},
                    std::string(PrintPermissionKeyword),
                    "Write PRINTOK in capitals"};
    }
    return std::nullopt;
}

}  // namespace

// One diagnostic per finding, in the findings' order; no findings give an empty array.
nlohmann::json DiagnosticsJson(const OpenDocument& Open, PositionEncoding Encoding) {
    nlohmann::json List = nlohmann::json::array();
    for (const Finding& Found : Open.Findings) List.push_back(DiagnosticOf(Open, Found, Encoding));
    return List;
}

nlohmann::json CodeActionsJson(const OpenDocument& Open, const TextRange& Range, PositionEncoding Encoding) {
    const Document& Source = Open.Source;
    // Both ends of the range are mapped to held lines; a finding is taken when its line lies
    // between them, both included.
    const std::uint64_t First = HeldLineAt(Open.Held, OffsetOf(Source.Text, Source.Lines, Range.Start, Encoding));
    const std::uint64_t Last = HeldLineAt(Open.Held, OffsetOf(Source.Text, Source.Lines, Range.End, Encoding));
    nlohmann::json Actions = nlohmann::json::array();
    for (const Finding& Found : Open.Findings) {
        if (Found.Fix == Mend::None || Found.Line < First || Found.Line > Last) continue;
        const std::optional<Edit> Mended = EditOf(Open, Found);
        // A finding marked as mendable may still have its edit refused, as a count outside range
        // is; it then gives no action.
        if (!Mended) continue;
        // Each action carries one edit for this document's Uri, together with the diagnostic it
        // mends, built as DiagnosticsJson builds it.
        nlohmann::json TextEdit = {{"range", RangeJson(Source, Mended->Replaced.Start, Mended->Replaced.End, Encoding)},
                                   {"newText", Mended->NewText}};
        Actions.push_back({{"title", Mended->Title},
                           {"kind", "quickfix"},
                           {"isPreferred", true},
                           {"diagnostics", nlohmann::json::array({DiagnosticOf(Open, Found, Encoding)})},
                           {"edit", {{"changes", {{Source.Uri, nlohmann::json::array({TextEdit})}}}}}});
    }
    return Actions;
}

}  // namespace orvex

// The plain text of a help file. A form feed on a line of its own separates the parts; one inside
// the file's text is a glyph like every other control byte, so it never splits a part.
#include "export/PlainText.h"

#include "helpfile/HelpFileFormat.h"

namespace orvex {
namespace {

void AppendLines(std::string& Document, const std::vector<std::string>& Lines) {
    for (const std::string& Line : Lines) Document += Line + '\n';
}

}  // namespace

std::string PlainTextDocument(const ExportedHelpFile& Contents) {
    std::string Document;
    if (Contents.HasTitle) Document += Contents.Title + '\n';
    Document += std::string(FileDateLabel) + Contents.Date + '\n';
    AppendLines(Document, Contents.Cover);
    Document += "\f\n";
    AppendLines(Document, Contents.Menu);
    for (const ExportedSection& Section : Contents.Sections) {
        Document += "\f\n";
        AppendLines(Document, Section.Lines);
    }
    return Document;
}

}  // namespace orvex

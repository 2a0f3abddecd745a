// The exported parts of a help file, taken by line number from the check's walk: the exporter
// never classes a line itself.
#include "export/ExportedHelpFile.h"

#include "check/PrintableText.h"
#include "helpfile/HelpFileFormat.h"

namespace orvex {
namespace {

std::vector<std::string> GlyphLines(const HelpFileLines& File, const std::vector<int>& Numbers) {
    std::vector<std::string> Lines;
    Lines.reserve(Numbers.size());
    for (const int Number : Numbers) Lines.push_back(GlyphLine(File.Lines[Number - 1]));
    return Lines;
}

std::string WithoutOuterBlanks(const std::string& Line) {
    const auto First = Line.find_first_not_of(' ');
    return First == std::string::npos ? std::string() : Line.substr(First, Line.find_last_not_of(' ') - First + 1);
}

}  // namespace

ExportedHelpFile ExportedContents(const HelpFileLines& File, const HelpFileCheck& Check, std::string_view Name) {
    ExportedHelpFile Contents;
    Contents.Name = EscapedName(Name.substr(Name.rfind('/') + 1));  // npos + 1 is the whole name
    if (Check.DateLine != 0) Contents.Date = GlyphLine(File.Lines[Check.DateLine - 1]);
    if (Check.TitleLine != 0) {
        Contents.HasTitle = true;
        Contents.Title = GlyphLine(TitleOf(File.Lines[Check.TitleLine - 1]));
    }
    Contents.Cover = GlyphLines(File, Check.CoverLines);
    Contents.Menu = GlyphLines(File, Check.MenuLines);
    for (const SectionOutline& Section : Check.Sections)
        Contents.Sections.push_back(
            {Section.Number, WithoutOuterBlanks(GlyphLine(Section.Text)), GlyphLines(File, Section.ShownLines)});
    return Contents;
}

std::string PageTitle(const ExportedHelpFile& Contents) {
    const std::string Title = WithoutOuterBlanks(Contents.Title);
    return Title.empty() ? Contents.Name : Title;
}

}  // namespace orvex

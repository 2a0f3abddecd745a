// Opening, reading and positioning in the help file, and the header check.
#include "helpfile/HelpFileReader.h"

#include "helpfile/FormatErrors.h"
#include "helpfile/HelpFileFormat.h"
#include "platform/Pc.h"
#include "state/ViewerState.h"

namespace orvex {
namespace {

// The first character of a delimiter line, as IsDelimiter tests it.
constexpr std::uint8_t DelimiterMark = '~';
static_assert(IsDelimiter("~"));

// How far the reading got since the file was last opened: what the file lacks when it ends.
struct ReadingProgress {
    int HeaderLines = 0;    // lines that are no comment, counted up to the two of the header
    int Delimiters = 0;     // delimiter lines passed
    int SoughtSection = 0;  // the section SkipToSection is on its way to; 0 outside it
};

ReadingProgress Progress;

void Count(const Text& Line) {
    if (Progress.HeaderLines < 2 && !IsComment(Line)) ++Progress.HeaderLines;
    if (IsDelimiter(Line)) ++Progress.Delimiters;
}

// The format error of a file that ends here; Section is the section being sought, if any.
FormatError EndError(int Section) {
    if (Progress.HeaderLines == 0) return FormatError::NoDateLine;
    if (Progress.HeaderLines == 1) return FormatError::NoCountLine;
    if (Progress.Delimiters == 0) return FormatError::NoFirstDelimiter;
    if (Progress.Delimiters == 1 || Section == 0) return FormatError::NoSecondDelimiter;
    return FormatError::SectionMissing;
}

// A format error met in the line just read, noted as the run's fault.
void NoteFormatErrorInLine(FormatError Error) {
    FilePlace Place = PlaceOfLastLine(HelpFileNumber);
    platform::NoteFault({std::move(Place.File), Place.Line, FormatErrorMessage(Error)});
}

Text ReadNonComment() {
    Text Line;
    do Line = ReadHelpFileLine();
    while (IsComment(Line));
    return Line;
}

}  // namespace

void OpenHelpFile(CodeLocation Location) {
    Progress = ReadingProgress{};
    OpenFile(State.HelpFileName, HelpFileNumber, Location);
}

void CloseHelpFile() { CloseFile(HelpFileNumber, CodeLocation::ReopenClose); }

void ReopenHelpFile() {
    CloseHelpFile();
    OpenHelpFile(CodeLocation::ReopenOpen);
}

void SetEndOfFileAction(EndOfFileAction Action) {
    SetEndOfFileTarget(HelpFileNumber, static_cast<EndOfFileTarget>(Action));
}

Text ReadHelpFileLine() {
    Text Line;
    ReadFileLine(HelpFileNumber, Line, CodeLocation::HelpFileRead);
    Count(Line);
    return Line;
}

bool ReadHeader() {
    State.FileDateLine = ReadNonComment();
    if (IsDelimiter(State.FileDateLine)) {
        NoteFormatErrorInLine(FormatError::DateLineIsDelimiter);
        return false;
    }
    const CountLine Read = ReadCountLine(ReadNonComment());
    if (Read.Fault != CountLineFault::None) {
        NoteFormatErrorInLine(CountLineError(Read.Fault));
        return false;
    }
    State.SectionCount = Read.Value;
    return true;
}

void SkipHeader() {
    ReadNonComment();
    ReadNonComment();
}

void SkipToSection(std::int16_t& Block, std::int16_t Wanted) {
    // The lines on the way are never looked at beyond their first character: they are passed
    // without being gathered, which makes reaching the last section of a large file cheap.
    Progress.SoughtSection = Wanted;
    while (Block != Wanted) {
        SkipPastMarkerLine(HelpFileNumber, DelimiterMark, CodeLocation::HelpFileRead);
        ++Progress.Delimiters;
        ++Block;
    }
    Progress.SoughtSection = 0;
}

void NoteEarlyEnd() {
    // A file that could not be opened was noted by the open.
    if (!FileIsOpen(HelpFileNumber)) return;
    FilePlace Place = PlaceOfEnd(HelpFileNumber);
    const int Section = Progress.SoughtSection;
    platform::NoteFault({std::move(Place.File), Place.Line, FormatErrorMessage(EndError(Section), Section)});
}

}  // namespace orvex

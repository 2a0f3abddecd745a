// Opening, reading and positioning in the help file, and the header check.
#include "helpfile/HelpFileReader.h"

#include "helpfile/FormatErrors.h"
#include "helpfile/HelpFileFormat.h"
#include "platform/Pc.h"
#include "shell/EndScreens.h"
#include "shell/ViewerState.h"

namespace orvex {
namespace {

// The first character of a delimiter line, as IsDelimiter tests it.
constexpr std::uint8_t DelimiterMark = '~';
static_assert(IsDelimiter("~"));

// How far the reading got since the file was last opened: what the file lacks when it ends.
struct ReadingProgress {
    int HeaderLines = 0;  // lines that are no comment, counted up to the two of the header
    int Delimiters = 0;   // delimiter lines passed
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

// A format error met in the line just read.
[[noreturn]] void FormatErrorInLine(FormatError Error) {
    FilePlace Place = PlaceOfLastLine(HelpFileNumber);
    platform::NoteFault({std::move(Place.File), Place.Line, FormatErrorMessage(Error)});
    FatalFileError();
}

// The end-of-file transfer lands here when its target is the fatal file error screen; the
// menu loop takes the one back to the menu. A file that ended too early is a format error; a
// file that could not be opened was noted by the open.
void CarryOutEndOfFileAction(const EndOfFileReached& End, bool Opening, int Section = 0) {
    if (static_cast<EndOfFileAction>(End.Target) != EndOfFileAction::FatalFileError) return;
    if (!Opening) {
        FilePlace Place = PlaceOfEnd(HelpFileNumber);
        platform::NoteFault({std::move(Place.File), Place.Line, FormatErrorMessage(EndError(Section), Section)});
    }
    FatalFileError();
}

Text ReadNonComment() {
    Text Line;
    do Line = ReadLine();
    while (IsComment(Line));
    return Line;
}

}  // namespace

void Open(CodeLocation Location) {
    Progress = ReadingProgress{};
    try {
        OpenFile(State.HelpFileName, HelpFileNumber, Location);
    } catch (const EndOfFileReached& End) {
        CarryOutEndOfFileAction(End, true);
        throw;
    }
}

void Close() { CloseFile(HelpFileNumber, CodeLocation::ReopenClose); }

void Reopen() {
    Close();
    Open(CodeLocation::ReopenOpen);
}

void SetEndOfFileAction(EndOfFileAction Action) {
    SetEndOfFileTarget(HelpFileNumber, static_cast<EndOfFileTarget>(Action));
}

Text ReadLine() {
    Text Line;
    try {
        ReadFileLine(HelpFileNumber, Line, CodeLocation::HelpFileRead);
    } catch (const EndOfFileReached& End) {
        CarryOutEndOfFileAction(End, false);
        throw;
    }
    Count(Line);
    return Line;
}

void ReadHeader() {
    State.FileDateLine = ReadNonComment();
    if (IsDelimiter(State.FileDateLine)) FormatErrorInLine(FormatError::DateLineIsDelimiter);
    const CountLine Read = ReadCountLine(ReadNonComment());
    if (Read.Fault != CountLineFault::None) FormatErrorInLine(CountLineError(Read.Fault));
    State.SectionCount = Read.Value;
}

void SkipHeader() {
    ReadNonComment();
    ReadNonComment();
}

void SkipToSection(std::int16_t& Block, std::int16_t Wanted) {
    // The lines on the way are never looked at beyond their first character: they are passed
    // without being gathered, which makes reaching the last section of a large file cheap.
    while (Block != Wanted) {
        try {
            SkipPastMarkerLine(HelpFileNumber, DelimiterMark, CodeLocation::HelpFileRead);
        } catch (const EndOfFileReached& End) {
            CarryOutEndOfFileAction(End, false, Wanted);
            throw;
        }
        ++Progress.Delimiters;
        ++Block;
    }
}

}  // namespace orvex

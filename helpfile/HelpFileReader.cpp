// Opening, reading and positioning in the help file, and the header check.
#include "helpfile/HelpFileReader.h"

#include "helpfile/FormatErrors.h"
#include "helpfile/HelpFileFormat.h"
#include "helpfile/HelpFileWalk.h"
#include "platform/Pc.h"
#include "state/ViewerState.h"

namespace orvex {
namespace {

// The first character of a delimiter line, as IsDelimiter tests it.
constexpr std::uint8_t DelimiterMark = '~';
static_assert(IsDelimiter("~"));

// How far the reading got since the file was last opened: what the file lacks when it ends.
struct ReadingProgress {
    HelpFileWalk Walk;
    std::int64_t SoughtSection = 0;  // the section SkipToSection is on its way to; 0 outside it
};

ReadingProgress Progress;

// A format error met in the line just read, noted as the run's fault.
void NoteFormatErrorInLine(const std::string& Message) {
    FilePlace Place = PlaceOfLastLine(HelpFileNumber);
    platform::NoteFault({std::move(Place.File), Place.Line, Message});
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
    WalkLine(Progress.Walk, Line);
    return Line;
}

const HelpFileWalk& ReadingWalk() { return Progress.Walk; }

bool ReadHeader() {
    const HelpFileWalk& Walk = Progress.Walk;
    while (!HeaderSettled(Walk)) {
        Text Line = ReadHelpFileLine();
        if (Walk.Part == LinePart::DateLine) State.FileDateLine = std::move(Line);
    }
    if (Walk.Fault) {
        NoteFormatErrorInLine(Walk.Fault->Message);
        return false;
    }
    State.SectionCount = Walk.Count.Value;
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
        WalkPastDelimiter(Progress.Walk);
        ++Block;
    }
    Progress.SoughtSection = 0;
}

void NoteEarlyEnd() {
    // A file that could not be opened was noted by the open.
    if (!FileIsOpen(HelpFileNumber)) return;
    const auto Error = EndOfDataError(Progress.Walk, Progress.SoughtSection);
    if (!Error) return;
    FilePlace Place = PlaceOfEnd(HelpFileNumber);
    FormatErrorFacts Facts;
    Facts.Section = static_cast<int>(Progress.SoughtSection);
    platform::NoteFault({std::move(Place.File), Place.Line, FormatErrorMessage(*Error, Facts)});
}

}  // namespace orvex

// Opening, reading and positioning in the help file, and the header check.
#include "helpfile/HelpFileReader.h"

#include <algorithm>
#include <optional>
#include <string_view>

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

namespace {

// What the file holds against its count line, read again from its first line: where the count
// line stands, the last section opened, and whether that unclosed one holds text.
struct SectionTally {
    std::uint64_t CountLineNumber = 0;
    std::int64_t Opened = 0;
    bool OpenHasText = false;
};

std::optional<SectionTally> TallySections() {
    HelpFileWalk Walk;
    SectionTally Tally;
    std::uint64_t Number = 0;
    const bool Read = ReadLinesAgain(HelpFileNumber, [&](std::string_view Line) {
        ++Number;
        const LinePart Part = WalkLine(Walk, Line);
        if (Part == LinePart::CountLine) Tally.CountLineNumber = Number;
        if (Part == LinePart::Delimiter) Tally.OpenHasText = false;
        if (Part == LinePart::SectionText) Tally.OpenHasText = true;
    });
    if (!Read || Tally.CountLineNumber == 0) return std::nullopt;
    Tally.Opened = std::max<std::int64_t>(Walk.Block, MenuBlock);
    return Tally;
}

}  // namespace

void NoteEarlyEnd() {
    // A file that could not be opened was noted by the open.
    if (!FileIsOpen(HelpFileNumber)) return;
    const auto Error = EndOfDataError(Progress.Walk, Progress.SoughtSection);
    if (!Error) return;
    FilePlace Place = PlaceOfEnd(HelpFileNumber);
    FormatErrorFacts Facts;
    if (*Error == FormatError::SectionMissing) {
        // Told at the count line, as the count line is what promises more than the file holds.
        Facts.Promised = SectionsOf(Progress.Walk.Count.Value);
        Facts.Opened = Progress.Walk.Block;
        Facts.Held = Facts.Opened - 1;
        if (const auto Tally = TallySections()) {
            Place.Line = Tally->CountLineNumber;
            Facts.Opened = Tally->Opened;
            Facts.Held = Tally->Opened - 1 + (Tally->OpenHasText ? 1 : 0);
        }
    }
    platform::NoteFault({std::move(Place.File), Place.Line, FormatErrorMessage(*Error, Facts)});
}

}  // namespace orvex

// Opening, reading and positioning in the help file, and the header check.
#include "helpfile/HelpFileReader.h"

#include "helpfile/HelpFileFormat.h"
#include "shell/EndScreens.h"
#include "shell/ViewerState.h"

namespace orvex {
namespace {

// The first character of a delimiter line, as IsDelimiter tests it.
constexpr std::uint8_t DelimiterMark = '~';
static_assert(IsDelimiter("~"));

// The end-of-file transfer lands here when its target is the fatal file error screen; the
// menu loop takes the one back to the menu.
void CarryOutEndOfFileAction(const EndOfFileReached& End) {
    if (static_cast<EndOfFileAction>(End.Target) == EndOfFileAction::FatalFileError) FatalFileError();
}

Text ReadNonComment() {
    Text Line;
    do Line = ReadLine();
    while (IsComment(Line));
    return Line;
}

}  // namespace

void Open(CodeLocation Location) {
    try {
        OpenFile(State.HelpFileName, HelpFileNumber, Location);
    } catch (const EndOfFileReached& End) {
        CarryOutEndOfFileAction(End);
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
        CarryOutEndOfFileAction(End);
        throw;
    }
    return Line;
}

void ReadHeader() {
    State.FileDateLine = ReadNonComment();
    if (IsDelimiter(State.FileDateLine)) FatalFileError();
    const CountLine Count = ReadCountLine(ReadNonComment());
    if (Count.Fault != CountLineFault::None) FatalFileError();
    State.SectionCount = Count.Value;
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
            CarryOutEndOfFileAction(End);
            throw;
        }
        ++Block;
    }
}

}  // namespace orvex

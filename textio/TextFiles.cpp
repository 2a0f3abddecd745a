// Text files by number: the DOS name rules, the file table with its end-of-file targets, and
// line reading in large blocks (the line rules themselves are in LineGathering).
#include "textio/TextFiles.h"

#include <array>
#include <optional>

#include "platform/DosFiles.h"
#include "textio/LineGathering.h"
#include "textio/Termination.h"

namespace orvex {

namespace {

constexpr std::size_t MaxNameLength = 14;
constexpr std::size_t NameFieldSize = 8;
constexpr std::size_t ExtensionFieldSize = 3;
constexpr std::uint8_t HighestDrive = 16;

struct OpenTextFile {
    platform::DosFile File;
    LineBlocks Lines;  // the block being read and why the data ended
};

struct FileTableRecord {
    std::array<std::optional<OpenTextFile>, FileNumbers> Slots;
    std::array<EndOfFileTarget, FileNumbers> Targets{};
};

FileTableRecord FileTable;

bool IsFileNumber(int FileNumber) { return FileNumber >= 1 && FileNumber <= FileNumbers; }

std::optional<OpenTextFile>& SlotOf(int FileNumber) { return FileTable.Slots[FileNumber - 1]; }

void CheckFileNumber(int FileNumber, CodeLocation Location) {
    if (!IsFileNumber(FileNumber)) FatalError(ErrorCode::NF, Location);
}

// Upper-cases a to z; false for the bytes no examined name character may be.
bool ExamineNameByte(char& Byte) {
    if (Byte == ':' || Byte == '*' || Byte == '?') return false;
    if (Byte >= 'a' && Byte <= 'z') Byte = static_cast<char>(Byte - 'a' + 'A');
    return true;
}

// Control goes to the number's target; without one the program stops.
[[noreturn]] void ReachEnd(int FileNumber, ErrorCode Code, CodeLocation Location) {
    const EndOfFileTarget Target = FileTable.Targets[FileNumber - 1];
    if (Target != NoTarget) throw EndOfFileReached{FileNumber, Target};
    FatalError(Code, Location);
}

}  // namespace

bool ParseDosName(std::string_view FileName, DosName& Parsed) {
    Parsed = DosName{};
    if (FileName.empty() || FileName.size() > MaxNameLength) return false;
    std::size_t Position = 0;
    if (FileName.size() >= 3 && FileName[1] == ':') {
        Parsed.Drive = static_cast<std::uint8_t>(FileName[0]) & 0x1F;
        if (Parsed.Drive > HighestDrive) return false;
        Position = 2;
    }
    // Name characters past the eighth are passed over unexamined.
    for (; Position < FileName.size() && FileName[Position] != '.'; ++Position) {
        if (Parsed.Name.size() == NameFieldSize) continue;
        char Byte = FileName[Position];
        if (!ExamineNameByte(Byte)) return false;
        Parsed.Name += Byte;
    }
    // Three characters after the dot are examined; a further dot is one of them and ends the
    // extension. What follows them is ignored.
    if (Position < FileName.size()) {
        ++Position;
        for (std::size_t Examined = 0; Examined < ExtensionFieldSize && Position < FileName.size(); ++Examined) {
            char Byte = FileName[Position++];
            if (Byte == '.') break;
            if (!ExamineNameByte(Byte)) return false;
            Parsed.Extension += Byte;
        }
    }
    Parsed.Name.resize(NameFieldSize, ' ');
    Parsed.Extension.resize(ExtensionFieldSize, ' ');
    return true;
}

void ResetFileTable() {
    // Files a previous run in the same process left open are let go quietly.
    for (auto& Slot : FileTable.Slots)
        if (Slot) platform::CloseDosFile(Slot->File);
    FileTable = FileTableRecord{};
}

void SetEndOfFileTarget(int FileNumber, EndOfFileTarget Target) {
    CheckFileNumber(FileNumber, CodeLocation::Unplaced);
    FileTable.Targets[FileNumber - 1] = Target;
}

EndOfFileTarget EndOfFileTargetOf(int FileNumber) {
    return IsFileNumber(FileNumber) ? FileTable.Targets[FileNumber - 1] : NoTarget;
}

bool FileIsOpen(int FileNumber) { return IsFileNumber(FileNumber) && SlotOf(FileNumber).has_value(); }

void OpenFile(std::string_view FileName, int FileNumber, CodeLocation Location) {
    CheckFileNumber(FileNumber, Location);
    if (SlotOf(FileNumber)) FatalError(ErrorCode::DF, Location);
    DosName Parsed;
    if (!ParseDosName(FileName, Parsed)) FatalError(ErrorCode::IF, Location);
    LineBlocks Lines;
    if (!AllocateLineBlock(Lines)) FatalError(ErrorCode::OM, Location);
    const auto File = platform::OpenDosFile(Parsed.Drive, Parsed.Name, Parsed.Extension);
    if (!File) ReachEnd(FileNumber, ErrorCode::OE, Location);
    auto& Slot = SlotOf(FileNumber);
    Slot.emplace();
    Slot->File = *File;
    Slot->Lines = std::move(Lines);
}

void ReadFileLine(int FileNumber, std::string& Line, CodeLocation Location) {
    CheckFileNumber(FileNumber, Location);
    auto& Slot = SlotOf(FileNumber);
    if (!Slot) FatalError(ErrorCode::FU, Location);
    OpenTextFile& Open = *Slot;
    LineBlocks& Lines = Open.Lines;
    Line.clear();
    for (;;) {
        const LineStep Step = GatherLine(Lines, Line);
        if (Step == LineStep::Complete) return;
        if (Step != LineStep::NeedBlock) FatalError(ErrorCode::OM, Location);
        // Once met, the end stays: nothing more is read.
        if (Lines.End != DataEnd::NotYet ||
            !TakeBlock(Lines, platform::ReadDosFile(Open.File, Lines.Block.get(), LineBlockSize))) {
            // The bytes gathered so far, an unterminated last line, are lost.
            Line.clear();
            ReachEnd(FileNumber, ErrorCode::EF, Location);
        }
    }
}

void SkipPastMarkerLine(int FileNumber, std::uint8_t Marker, CodeLocation Location) {
    CheckFileNumber(FileNumber, Location);
    auto& Slot = SlotOf(FileNumber);
    if (!Slot) FatalError(ErrorCode::FU, Location);
    OpenTextFile& Open = *Slot;
    LineBlocks& Lines = Open.Lines;
    for (;;) {
        PassPlainLines(Lines, Marker);
        // The line that stopped it: the marker line, a long one, or one that runs on past the block.
        PassedLine Line;
        for (;;) {
            const LineStep Step = PassLine(Lines, Line);
            if (Step == LineStep::Complete) break;
            if (Step != LineStep::NeedBlock) FatalError(ErrorCode::OM, Location);
            if (Lines.End != DataEnd::NotYet ||
                !TakeBlock(Lines, platform::ReadDosFile(Open.File, Lines.Block.get(), LineBlockSize)))
                ReachEnd(FileNumber, ErrorCode::EF, Location);
        }
        if (Line.First == Marker) return;
    }
}

void CloseFile(int FileNumber, CodeLocation Location) {
    CheckFileNumber(FileNumber, Location);
    auto& Slot = SlotOf(FileNumber);
    if (!Slot) FatalError(ErrorCode::CU, Location);
    const bool Closed = platform::CloseDosFile(Slot->File);
    Slot.reset();
    FileTable.Targets[FileNumber - 1] = NoTarget;
    if (!Closed) FatalError(ErrorCode::CE, Location);
}

void CloseAllFiles(CodeLocation Location) {
    for (int FileNumber = 1; FileNumber <= FileNumbers; ++FileNumber)
        if (FileIsOpen(FileNumber)) CloseFile(FileNumber, Location);
}

}  // namespace orvex

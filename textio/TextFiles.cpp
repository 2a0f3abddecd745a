// Text files by number: the DOS name rules, the file table with its end-of-file targets, and
// line reading in large blocks (the line rules themselves are in LineGathering).
#include "textio/TextFiles.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/DosFiles.h"
#include "platform/Pc.h"
#include "textio/KeptCharacters.h"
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
    LineBlocks Lines;            // the block being read and why the data ended
    std::uint64_t LineStart = 0; // offset of the first byte of the line read last or being read
    std::vector<CharacterNote> Notes;  // a UTF-8 file's characters read otherwise, in the line being read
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

// Reads the next block into the file's line blocks; false at the end of the data, which then
// stays. A read the system refuses stops the program: the data did not end, it could not be read.
bool ReadNextBlock(OpenTextFile& Open, CodeLocation Location) {
    LineBlocks& Lines = Open.Lines;
    if (Lines.End != DataEnd::NotYet) return false;
    const platform::BlockRead Read = platform::ReadDosFile(Open.File, Lines.Block.get(), LineBlockSize);
    if (Read.Error != 0)
        FatalError(ErrorCode::OE, Location, {Open.File.Path, 0, "cannot be read: " + platform::SystemReason(Read.Error)});
    return TakeBlock(Lines, Read.Count);
}

struct LineFeeds {
    std::uint64_t Count = 0;
    bool LastByteIsLineFeed = false;
};

// The LF bytes among the file's first Size bytes, read again for a fault's line number; nothing
// when they cannot be read.
std::optional<LineFeeds> CountLineFeeds(const platform::DosFile& File, std::uint64_t Size) {
    std::vector<std::uint8_t> Block(LineBlockSize);
    LineFeeds Found;
    for (std::uint64_t Offset = 0; Offset < Size;) {
        const std::size_t Wanted = static_cast<std::size_t>(std::min<std::uint64_t>(Block.size(), Size - Offset));
        const platform::BlockRead Read = platform::ReadDosFileAt(File, Offset, Block.data(), Wanted);
        if (Read.Error != 0 || Read.Count == 0) return std::nullopt;
        Found.Count += static_cast<std::uint64_t>(std::count(Block.begin(), Block.begin() + static_cast<std::ptrdiff_t>(Read.Count), '\n'));
        Found.LastByteIsLineFeed = Block[Read.Count - 1] == '\n';
        Offset += Read.Count;
    }
    return Found;
}

// The number of the line that starts at the offset.
std::uint64_t LineNumberAt(const platform::DosFile& File, std::uint64_t LineStart) {
    const auto Before = CountLineFeeds(File, LineStart);
    return Before ? Before->Count + 1 : 0;
}

// A line that cannot be held: over the text limit, or no memory left for it.
[[noreturn]] void LineTooLarge(OpenTextFile& Open, LineStep Step, CodeLocation Location) {
    FatalError(ErrorCode::OM, Location,
               {Open.File.Path, LineNumberAt(Open.File, Open.LineStart),
                Step == LineStep::TooLong ? LineTooLongMessage() : "out of memory for a line"});
}

}  // namespace

bool ParseDosName(std::string_view FileName, DosName& Parsed) {
    Parsed = DosName{};
    if (FileName.empty() || FileName.size() > MaxNameLength) return false;
    std::size_t Position = 0;
    if (FileName.size() >= 3 && FileName[1] == ':') {
        Parsed.Drive = static_cast<std::uint8_t>(FileName[0]) & 0x1F;
        if (Parsed.Drive > HighestDrive) return false;
        Parsed.DriveNamed = true;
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
    if (!ParseDosName(FileName, Parsed))
        FatalError(ErrorCode::IF, Location,
                   {std::string(FileName), 0,
                    "not a usable file name: at most 14 characters, a drive only as A: to P:, and no "
                    "\":\", \"*\" or \"?\" elsewhere"});
    LineBlocks Lines;
    if (!AllocateLineBlock(Lines)) FatalError(ErrorCode::OM, Location, {std::string(FileName), 0, "out of memory"});
    std::string Failure;
    auto File = platform::OpenDosFile(Parsed.DriveNamed, Parsed.Name, Parsed.Extension, &Failure);
    if (!File) {
        platform::NoteFault({std::string(FileName), 0, std::move(Failure)});
        ReachEnd(FileNumber, ErrorCode::OE, Location);
    }
    auto& Slot = SlotOf(FileNumber);
    Slot.emplace();
    Slot->File = std::move(*File);
    Slot->Lines = std::move(Lines);
    // Only a UTF-8 file's conversion writes notes: a code page 437 file never pays for them.
    Slot->Lines.Notes = &Slot->Notes;
}

void ReadFileLine(int FileNumber, std::string& Line, CodeLocation Location) {
    CheckFileNumber(FileNumber, Location);
    auto& Slot = SlotOf(FileNumber);
    if (!Slot) FatalError(ErrorCode::FU, Location);
    OpenTextFile& Open = *Slot;
    LineBlocks& Lines = Open.Lines;
    Line.clear();
    Open.LineStart = Lines.BlockOffset + Lines.Next;
    for (;;) {
        const LineStep Step = GatherLine(Lines, Line);
        if (Step == LineStep::Complete) {
            if (Open.Notes.empty()) return;
            LineCharacters Characters = CharactersFromNotes(Open.Notes, Line.size());
            Open.Notes.clear();
            if (!Characters.empty()) RememberLineCharacters(Line, std::move(Characters));
            return;
        }
        if (Step != LineStep::NeedBlock) LineTooLarge(Open, Step, Location);
        // Once met, the end stays: nothing more is read.
        if (!ReadNextBlock(Open, Location)) {
            // The bytes gathered so far, an unterminated last line, are lost.
            Line.clear();
            Open.Notes.clear();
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
        Open.LineStart = Lines.BlockOffset + Lines.Next;
        for (;;) {
            const LineStep Step = PassLine(Lines, Line);
            if (Step == LineStep::Complete) break;
            if (Step != LineStep::NeedBlock) LineTooLarge(Open, Step, Location);
            if (!ReadNextBlock(Open, Location)) ReachEnd(FileNumber, ErrorCode::EF, Location);
        }
        if (Line.First == Marker) return;
    }
}

void CloseFile(int FileNumber, CodeLocation Location) {
    CheckFileNumber(FileNumber, Location);
    auto& Slot = SlotOf(FileNumber);
    if (!Slot) FatalError(ErrorCode::CU, Location);
    const bool Closed = platform::CloseDosFile(Slot->File);
    std::string Path = std::move(Slot->File.Path);
    Slot.reset();
    FileTable.Targets[FileNumber - 1] = NoTarget;
    if (!Closed) FatalError(ErrorCode::CE, Location, {std::move(Path), 0, "cannot be closed"});
}

void CloseAllFiles(CodeLocation Location) {
    for (int FileNumber = 1; FileNumber <= FileNumbers; ++FileNumber)
        if (FileIsOpen(FileNumber)) CloseFile(FileNumber, Location);
}

// Line numbers are counted only when a fault needs one, so reading never pays for them.
FilePlace PlaceOfLastLine(int FileNumber) {
    if (!FileIsOpen(FileNumber)) return {};
    const OpenTextFile& Open = *SlotOf(FileNumber);
    return {Open.File.Path, LineNumberAt(Open.File, Open.LineStart)};
}

bool ReadLinesAgain(int FileNumber, const std::function<void(std::string_view Line)>& EachLine) {
    if (!FileIsOpen(FileNumber)) return false;
    const OpenTextFile& Open = *SlotOf(FileNumber);
    LineBlocks Lines;
    if (!AllocateLineBlock(Lines)) return false;
    std::string Line;
    for (std::uint64_t Offset = 0;;) {
        const LineStep Step = GatherLine(Lines, Line);
        if (Step == LineStep::Complete) {
            EachLine(Line);
            Line.clear();
            continue;
        }
        if (Step != LineStep::NeedBlock) return false;
        if (Lines.End != DataEnd::NotYet) return true;
        const platform::BlockRead Read = platform::ReadDosFileAt(Open.File, Offset, Lines.Block.get(), LineBlockSize);
        if (Read.Error != 0) return false;
        Offset += Read.Count;
        if (!TakeBlock(Lines, Read.Count)) return true;
    }
}

FilePlace PlaceOfEnd(int FileNumber) {
    if (!FileIsOpen(FileNumber)) return {};
    const OpenTextFile& Open = *SlotOf(FileNumber);
    const LineBlocks& Lines = Open.Lines;
    const std::uint64_t End = Lines.BlockOffset + Lines.Filled;
    const auto Before = CountLineFeeds(Open.File, End);
    if (!Before) return {Open.File.Path, 0};
    const bool InsideALine = Lines.End == DataEnd::Mark || (End > 0 && !Before->LastByteIsLineFeed);
    return {Open.File.Path, std::max<std::uint64_t>(Before->Count + (InsideALine ? 1 : 0), 1)};
}

}  // namespace orvex

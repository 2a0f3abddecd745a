// Text files by number: the DOS name rules, the file table with its end-of-file targets, and
// line reading in large blocks (memchr for the line ends and the end-of-file mark).
#include "textio/TextFiles.h"

#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "platform/DosFiles.h"
#include "textio/Termination.h"
#include "textio/Text.h"

namespace orvex {

namespace {

constexpr std::size_t MaxNameLength = 14;
constexpr std::size_t NameFieldSize = 8;
constexpr std::size_t ExtensionFieldSize = 3;
constexpr std::uint8_t HighestDrive = 16;
constexpr std::size_t BlockSize = 64 * 1024;

struct OpenTextFile {
    platform::DosFile File;
    std::unique_ptr<std::uint8_t[]> Block;  // BlockSize bytes
    std::size_t Next = 0;                   // first unread byte of the block
    std::size_t Filled = 0;                 // data bytes in the block (cut at the end-of-file mark)
    bool DataEnded = false;                 // the mark or the physical end is in: nothing more to read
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

// The next block of data; false when the data has ended. A block holding the end-of-file
// mark is cut there and is the last one.
bool FillBlock(OpenTextFile& Open) {
    if (Open.DataEnded) return false;
    Open.Next = 0;
    Open.Filled = platform::ReadDosFile(Open.File, Open.Block.get(), BlockSize);
    if (Open.Filled == 0) {
        Open.DataEnded = true;
        return false;
    }
    if (const void* Mark = std::memchr(Open.Block.get(), EndOfFileMark, Open.Filled)) {
        Open.Filled = static_cast<std::size_t>(static_cast<const std::uint8_t*>(Mark) - Open.Block.get());
        Open.DataEnded = true;
    }
    return true;
}

// One CR may still be dropped from the end, so a line being gathered may hold one byte over
// the limit before its LF is seen.
void AppendToLine(std::string& Line, const std::uint8_t* Bytes, std::size_t Count, CodeLocation Location) {
    if (Line.size() + Count > TextLimit + 1) FatalError(ErrorCode::OM, Location);
    bool OutOfMemory = false;
    try {
        Line.append(reinterpret_cast<const char*>(Bytes), Count);
    } catch (const std::bad_alloc&) {
        OutOfMemory = true;
    }
    if (OutOfMemory) FatalError(ErrorCode::OM, Location);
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
    std::unique_ptr<std::uint8_t[]> Block(new (std::nothrow) std::uint8_t[BlockSize]);
    if (!Block) FatalError(ErrorCode::OM, Location);
    const auto File = platform::OpenDosFile(Parsed.Drive, Parsed.Name, Parsed.Extension);
    if (!File) ReachEnd(FileNumber, ErrorCode::OE, Location);
    auto& Slot = SlotOf(FileNumber);
    Slot.emplace();
    Slot->File = *File;
    Slot->Block = std::move(Block);
}

void ReadFileLine(int FileNumber, std::string& Line, CodeLocation Location) {
    CheckFileNumber(FileNumber, Location);
    auto& Slot = SlotOf(FileNumber);
    if (!Slot) FatalError(ErrorCode::FU, Location);
    OpenTextFile& Open = *Slot;
    Line.clear();
    for (;;) {
        // Once met, the end stays: the block is used up and nothing more is read.
        if (Open.Next == Open.Filled && !FillBlock(Open)) {
            // The bytes gathered so far, an unterminated last line, are lost.
            Line.clear();
            ReachEnd(FileNumber, ErrorCode::EF, Location);
        }
        const std::uint8_t* Start = Open.Block.get() + Open.Next;
        const std::size_t Available = Open.Filled - Open.Next;
        const auto* LineFeed = static_cast<const std::uint8_t*>(std::memchr(Start, '\n', Available));
        const std::size_t Chunk = LineFeed ? static_cast<std::size_t>(LineFeed - Start) : Available;
        AppendToLine(Line, Start, Chunk, Location);
        Open.Next += Chunk;
        if (LineFeed) {
            ++Open.Next;
            break;
        }
    }
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    if (Line.size() > TextLimit) FatalError(ErrorCode::OM, Location);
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

// Reading a help file for the checker through the viewer's own line gathering.
#include "check/HelpFileLines.h"

#include <algorithm>
#include <utility>

namespace orvex {

bool OpenHelpFileLines(const std::string& Path, HelpFileLines& File) {
    File.Source = platform::OpenNamedFile(Path);
    if (File.Source.Descriptor < 0) {
        File.Failure = File.Source.Failure;
        return false;
    }
    // Without this block ReadNextLine has nowhere to read into, so the file opened above is closed
    // again before the failure is reported.
    if (!AllocateLineBlock(File.Blocks)) {
        File.Failure = "out of memory";
        platform::CloseNamedFile(File.Source);
        return false;
    }
    return true;
}

bool OpenHeldHelpFile(std::string_view Bytes, HelpFileLines& File) {
    File.Held = Bytes;
    // From here ReadSource copies out of Held rather than calling the platform read, and Held is
    // only a view of the caller's bytes.
    File.InMemory = true;
    if (AllocateLineBlock(File.Blocks)) return true;
    File.Failure = "out of memory";
    return false;
}

bool MakeHelpFileLinesRewindable(HelpFileLines& File) {
    if (platform::CopyStandardInput(File.Source)) return true;
    File.Failure = File.Source.Failure;
    return false;
}

bool RewindHelpFileLines(HelpFileLines& File) {
    if (!platform::RewindNamedFile(File.Source)) {
        File.Failure = File.Source.Failure;
        return false;
    }
    // Every field a reading sets goes back to its default, so the next ReadNextLine starts as
    // after a fresh open; the allocated block is carried over, so a rewind needs no new memory.
    LineBlocks Fresh;
    Fresh.Block = std::move(File.Blocks.Block);  // the same block serves again
    File.Blocks = std::move(Fresh);
    File.Line.clear();
    File.Number = 0;
    File.Notes.clear();
    File.Encoding = {};
    File.End = DataEnd::NotYet;
    File.Tail.clear();
    File.BytesAfterMark = false;
    File.LineTooLong = false;
    File.Failure.clear();
    return true;
}

std::uint64_t EndLineNumber(const HelpFileLines& File) {
    // Reading stopped inside a line that was never counted: an overlong line, an unterminated tail
    // or the line holding the mark. For example, Number 3 with a tail gives 4, and an empty file
    // gives 0, reported as 1.
    const bool InsideALine = File.LineTooLong || !File.Tail.empty() || File.End == DataEnd::Mark;
    const std::uint64_t Number = File.Number + (InsideALine ? 1 : 0);
    return Number > 0 ? Number : 1;
}

namespace {

// Up to Size bytes from where the last read ended, from the file or from the bytes held.
platform::BlockRead ReadSource(HelpFileLines& File, std::uint8_t* Buffer, std::size_t Size) {
    if (!File.InMemory) return platform::ReadNamedFile(File.Source, Buffer, Size);
    // A held file gives at most what remains; for example, Size 4096 with 100 bytes held copies
    // 100. Once Held is empty it gives 0 bytes, the end of data, and never an error.
    const std::size_t Count = std::min(Size, File.Held.size());
    std::copy_n(File.Held.data(), Count, Buffer);
    File.Held.remove_prefix(Count);
    return {Count, 0};
}

// Whether bytes follow an end-of-file mark that is the last byte of the block read.
bool MoreAfterMark(HelpFileLines& File, std::size_t Count) {
    const LineBlocks& Blocks = File.Blocks;
    // Bytes read past the mark's offset already answer the question; only a mark that is the last
    // byte read costs one more byte from the source.
    if (Blocks.MarkOffset + 1 < Blocks.ReadOffset + Count) return true;
    std::uint8_t Byte = 0;
    return ReadSource(File, &Byte, 1).Count > 0;
}

}  // namespace

LineRead ReadNextLine(HelpFileLines& File) {
    LineBlocks& Blocks = File.Blocks;
    // GatherLine records this line's character notes through this pointer; Line and Notes are
    // cleared so that only the line in hand is kept.
    Blocks.Notes = &File.Notes;
    File.Line.clear();
    File.Notes.clear();
    for (;;) {
        switch (GatherLine(Blocks, File.Line)) {
        // Only complete lines are counted. An overlong line ends the reading with LineTooLong set
        // and File.End still NotYet.
        case LineStep::Complete: ++File.Number; return LineRead::Line;
        case LineStep::TooLong: File.LineTooLong = true; return LineRead::End;
        case LineStep::NoMemory: File.Failure = "out of memory for a line"; return LineRead::Failed;
        case LineStep::NeedBlock: break;
        }
        // GatherLine needs more data but the source has ended, so what it gathered is the
        // unterminated tail, moved to Tail and never delivered as a line.
        if (Blocks.End != DataEnd::NotYet) {
            File.End = Blocks.End;
            File.Tail = std::move(File.Line);
            File.Line.clear();
            return LineRead::End;
        }
        // Each read refills the same block, so the memory used stays one block whatever the file's
        // size.
        const platform::BlockRead Read = ReadSource(File, Blocks.Block.get(), LineBlockSize);
        if (Read.Error != 0) {
            File.Failure = "cannot be read: " + platform::SystemReason(Read.Error);
            return LineRead::Failed;
        }
        TakeBlock(Blocks, Read.Count);
        File.Encoding = Blocks.Encoding;
        // Whether bytes follow the mark is settled as soon as TakeBlock finds it, which may read
        // one more byte.
        if (Blocks.End == DataEnd::Mark) File.BytesAfterMark = MoreAfterMark(File, Read.Count);
    }
}

}  // namespace orvex

// Lines from blocks of bytes: memchr finds the end-of-file mark once per block and each LF.
#include "textio/LineGathering.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "textio/Text.h"
#include "textio/TextFiles.h"

namespace orvex {

void LineBlockRelease::operator()(std::uint8_t* Block) const {
    ::operator delete[](Block, std::align_val_t{LineBlockAlignment});
}

std::string LineTooLongMessage() {
    return "line longer than " + std::to_string(TextLimit) + " bytes: the viewer stops here with a memory error";
}

bool AllocateLineBlock(LineBlocks& Lines) {
    Lines.Block.reset(static_cast<std::uint8_t*>(
        ::operator new[](LineBlockSize, std::align_val_t{LineBlockAlignment}, std::nothrow)));
    return Lines.Block != nullptr;
}

bool TakeBlock(LineBlocks& Lines, std::size_t Count) {
    Lines.BlockOffset += Lines.Filled;
    Lines.Next = 0;
    Lines.Filled = Count;
    if (Count == 0) {
        Lines.End = DataEnd::PhysicalEnd;
        return false;
    }
    if (const void* Mark = std::memchr(Lines.Block.get(), EndOfFileMark, Count)) {
        Lines.Filled = static_cast<std::size_t>(static_cast<const std::uint8_t*>(Mark) - Lines.Block.get());
        Lines.End = DataEnd::Mark;
        Lines.MarkOffset = Lines.BlockOffset + Lines.Filled;
    }
    return true;
}

LineStep GatherLine(LineBlocks& Lines, std::string& Line) {
    const std::uint8_t* Start = Lines.Block.get() + Lines.Next;
    const std::size_t Available = Lines.Filled - Lines.Next;
    const auto* LineFeed = static_cast<const std::uint8_t*>(std::memchr(Start, '\n', Available));
    const std::size_t Chunk = LineFeed ? static_cast<std::size_t>(LineFeed - Start) : Available;
    // One CR may still be dropped from the end, so a line being gathered may hold one byte over
    // the limit before its LF is seen.
    if (Line.size() + Chunk > TextLimit + 1) return LineStep::TooLong;
    try {
        Line.append(reinterpret_cast<const char*>(Start), Chunk);
    } catch (const std::bad_alloc&) {
        return LineStep::NoMemory;
    }
    Lines.Next += Chunk;
    if (!LineFeed) return LineStep::NeedBlock;
    ++Lines.Next;
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    return Line.size() > TextLimit ? LineStep::TooLong : LineStep::Complete;
}

LineStep PassLine(LineBlocks& Lines, PassedLine& Line) {
    const std::uint8_t* Start = Lines.Block.get() + Lines.Next;
    const std::size_t Available = Lines.Filled - Lines.Next;
    const auto* LineFeed = static_cast<const std::uint8_t*>(std::memchr(Start, '\n', Available));
    const std::size_t Chunk = LineFeed ? static_cast<std::size_t>(LineFeed - Start) : Available;
    if (Line.Length + Chunk > TextLimit + 1) return LineStep::TooLong;
    if (Chunk > 0) {
        if (Line.Length == 0) Line.First = Start[0];
        Line.EndsInCr = Start[Chunk - 1] == '\r';
    }
    Line.Length += Chunk;
    Lines.Next += Chunk;
    if (!LineFeed) return LineStep::NeedBlock;
    ++Lines.Next;
    if (Line.EndsInCr) --Line.Length;
    if (Line.Length == 0) Line.First = -1;
    return Line.Length > TextLimit ? LineStep::TooLong : LineStep::Complete;
}

void PassPlainLines(LineBlocks& Lines, std::uint8_t Marker) {
    const std::uint8_t* Block = Lines.Block.get();
    const std::size_t Start = Lines.Next;
    // The first line that begins with the marker; the marker inside a line does not count.
    std::size_t Limit = Lines.Filled;
    for (std::size_t From = Start; From < Lines.Filled;) {
        const void* Hit = std::memchr(Block + From, Marker, Lines.Filled - From);
        if (!Hit) break;
        const auto At = static_cast<std::size_t>(static_cast<const std::uint8_t*>(Hit) - Block);
        if (At == Start || Block[At - 1] == '\n') {
            Limit = At;
            break;
        }
        From = At + 1;
    }
    // A stretch of TextLimit + 1 bytes that holds an LF: every whole line in it, up to its last
    // LF, is at most TextLimit bytes long. Lines are short, so the last LF is a few bytes back.
    std::size_t Next = Start;
    while (Next < Limit) {
        std::size_t End = std::min(Limit, Next + TextLimit + 1);
        while (End > Next && Block[End - 1] != '\n') --End;
        if (End == Next) break;
        Next = End;
    }
    Lines.Next = Next;
}

}  // namespace orvex

// Lines from blocks of bytes: memchr finds the end-of-file mark once per block and each LF; a
// UTF-8 file's bytes are converted line by line, only where a line is gathered or passed byte-exactly.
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
    Lines.Block.reset(static_cast<std::uint8_t*>(::operator new[](
        LineBlockSize + LineBlockSlack, std::align_val_t{LineBlockAlignment}, std::nothrow)));
    return Lines.Block != nullptr;
}

bool TakeBlock(LineBlocks& Lines, std::size_t Count) {
    std::uint8_t* Block = Lines.Block.get();
    Lines.ReadOffset += Lines.Taken;
    Lines.BlockOffset = Lines.ReadOffset;
    Lines.Taken = Count;
    Lines.Next = 0;
    Lines.Filled = Count;
    if (Count == 0) {
        Lines.End = DataEnd::PhysicalEnd;
    } else if (const void* Mark = std::memchr(Block, EndOfFileMark, Count)) {
        Lines.Filled = static_cast<std::size_t>(static_cast<const std::uint8_t*>(Mark) - Block);
        Lines.End = DataEnd::Mark;
        Lines.MarkOffset = Lines.ReadOffset + Lines.Filled;
    }
    if (Lines.Encoding.Encoding == TextEncoding::Undecided) {
        Lines.Encoding = ChooseEncoding(Block, Lines.Filled);
        if (Lines.Encoding.ByteOrderMark) Lines.Next = ByteOrderMarkSize;
    }
    if (Lines.HeldCount > 0) {
        std::memmove(Block + Lines.HeldCount, Block, Lines.Filled);
        std::memcpy(Block, Lines.Held.data(), Lines.HeldCount);
        Lines.Filled += Lines.HeldCount;
        Lines.BlockOffset -= Lines.HeldCount;
        Lines.HeldCount = 0;
    }
    return Count > 0 || Lines.Filled > 0;
}

namespace {

// The Raw bytes at Start as the line's bytes, converted in place in a UTF-8 file; returns how
// many there are. A character that the block's end cuts is held for the next block, unless the
// data ends there: then its bytes stand for themselves, as every byte of no character does.
std::size_t LineBytes(LineBlocks& Lines, std::uint8_t* Start, std::size_t Raw, bool LineEnds,
                      std::vector<CharacterNote>* Notes, std::size_t Column) {
    if (Lines.Encoding.Encoding != TextEncoding::Utf8) return Raw;
    const bool MayContinue = !LineEnds && Lines.End == DataEnd::NotYet;
    std::size_t Held = 0;
    const std::size_t Count = ConvertUtf8(Start, Raw, MayContinue, Held, Notes, Column);
    std::memcpy(Lines.Held.data(), Start + Raw - Held, Held);
    Lines.HeldCount = Held;
    return Count;
}

}  // namespace

LineStep GatherLine(LineBlocks& Lines, std::string& Line) {
    std::uint8_t* Start = Lines.Block.get() + Lines.Next;
    const std::size_t Available = Lines.Filled - Lines.Next;
    const auto* LineFeed = static_cast<const std::uint8_t*>(std::memchr(Start, '\n', Available));
    const std::size_t Raw = LineFeed ? static_cast<std::size_t>(LineFeed - Start) : Available;
    const std::size_t Chunk = LineBytes(Lines, Start, Raw, LineFeed != nullptr, Lines.Notes, Line.size());
    // One CR may still be dropped from the end, so a line being gathered may hold one byte over
    // the limit before its LF is seen.
    if (Line.size() + Chunk > TextLimit + 1) return LineStep::TooLong;
    try {
        Line.append(reinterpret_cast<const char*>(Start), Chunk);
    } catch (const std::bad_alloc&) {
        return LineStep::NoMemory;
    }
    Lines.Next += Raw;
    if (!LineFeed) return LineStep::NeedBlock;
    ++Lines.Next;
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    return Line.size() > TextLimit ? LineStep::TooLong : LineStep::Complete;
}

LineStep PassLine(LineBlocks& Lines, PassedLine& Line) {
    std::uint8_t* Start = Lines.Block.get() + Lines.Next;
    const std::size_t Available = Lines.Filled - Lines.Next;
    const auto* LineFeed = static_cast<const std::uint8_t*>(std::memchr(Start, '\n', Available));
    const std::size_t Raw = LineFeed ? static_cast<std::size_t>(LineFeed - Start) : Available;
    const std::size_t Chunk = LineBytes(Lines, Start, Raw, LineFeed != nullptr, nullptr, 0);
    if (Line.Length + Chunk > TextLimit + 1) return LineStep::TooLong;
    if (Chunk > 0) {
        if (Line.Length == 0) Line.First = Start[0];
        Line.EndsInCr = Start[Chunk - 1] == '\r';
    }
    Line.Length += Chunk;
    Lines.Next += Raw;
    if (!LineFeed) return LineStep::NeedBlock;
    ++Lines.Next;
    if (Line.EndsInCr) --Line.Length;
    if (Line.Length == 0) Line.First = -1;
    return Line.Length > TextLimit ? LineStep::TooLong : LineStep::Complete;
}

// Works on the bytes as read: a UTF-8 character is one byte once converted, never an LF and never
// the (ASCII) marker, so a line that is plain as read is plain as converted too.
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

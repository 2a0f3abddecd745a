// Lines gathered from a file's bytes as they are read in large blocks: LF ends a line, one CR
// before it is dropped, the end-of-file mark ends the data, and bytes after the last LF are no line.
// A UTF-8 file's lines come out in code page 437, converted as they are gathered, so every rule
// (the limit, the first byte, the CR) holds for the line as the viewer shows it.
// The viewer's file reading and the help file checker both read lines through this.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "textio/TextEncoding.h"

namespace orvex {

constexpr std::size_t LineBlockSize = 64 * 1024;
// The block starts on a page boundary, where the system copies a file's data in fastest.
constexpr std::size_t LineBlockAlignment = 4096;
// Room behind the block for the start of a UTF-8 character that the last block's end cut.
constexpr std::size_t LineBlockSlack = 4;

struct LineBlockRelease {
    void operator()(std::uint8_t* Block) const;
};

// Why the data ended: the physical end or the end-of-file mark; NotYet while more may come.
enum class DataEnd { NotYet, PhysicalEnd, Mark };

// The bytes from Next to Filled are the file's as read: a UTF-8 file's are converted when a line
// is gathered or passed, so that lines passed at once are never converted at all.
struct LineBlocks {
    // LineBlockSize bytes and the slack; the reader fills the first LineBlockSize
    std::unique_ptr<std::uint8_t[], LineBlockRelease> Block;
    std::size_t Next = 0;                   // first unread byte of the block
    std::size_t Filled = 0;                 // data bytes in the block (cut at the end-of-file mark)
    std::uint64_t BlockOffset = 0;          // offset in the file of the block's first byte
    std::uint64_t ReadOffset = 0;           // offset in the file of the last read's first byte
    std::size_t Taken = 0;                  // bytes of the file the last read gave
    DataEnd End = DataEnd::NotYet;          // once the data has ended, nothing more is read
    std::uint64_t MarkOffset = 0;           // where the end-of-file mark stands, when it ended the data
    EncodingChoice Encoding;                // chosen by the first block taken
    std::array<std::uint8_t, 3> Held{};     // the start of a UTF-8 character that the block's end cut
    std::size_t HeldCount = 0;
    std::vector<CharacterNote>* Notes = nullptr;  // when set, GatherLine notes what it converts otherwise
};

// What the viewer and the checker say of a line over the text limit.
std::string LineTooLongMessage();

// Gives the record its block; false when there is no memory for it.
bool AllocateLineBlock(LineBlocks& Lines);

// Takes in the Count bytes just read into the block; 0 is the physical end. A block holding the
// end-of-file mark is cut there and is the last one. The first block chooses the file's encoding
// (a byte-order mark is passed over); a character cut at the last block's end goes in front.
// False when the data has ended and nothing is left to gather.
bool TakeBlock(LineBlocks& Lines, std::size_t Count);

enum class LineStep {
    Complete,   // Line holds a whole line without its line end
    NeedBlock,  // the block is used up: read the next one, or at the end of the data Line holds
                // the unterminated tail, which is no line
    TooLong,    // the line is over the text limit
    NoMemory,   // no memory to grow the line
};

// Adds to Line the block's bytes up to the next LF, which is consumed.
LineStep GatherLine(LineBlocks& Lines, std::string& Line);

// Passing lines without keeping them, by the same rules, to reach a far line fast.

// What is kept of a line that is passed: its length and first byte as GatherLine would give them.
struct PassedLine {
    std::size_t Length = 0;
    int First = -1;         // the first byte, -1 for an empty line
    bool EndsInCr = false;  // the last byte gathered so far is a CR
};

// Passes the block's bytes up to the next LF, which is consumed, as GatherLine would gather them.
LineStep PassLine(LineBlocks& Lines, PassedLine& Line);

// From a line start, passes at once the whole lines of the block that can be neither over the
// text limit nor begin with Marker; stops at a line start before the first line that might.
void PassPlainLines(LineBlocks& Lines, std::uint8_t Marker);

}  // namespace orvex

// A help file read forwards for the checker, one line at a time, through the viewer's own line
// gathering (a UTF-8 file's lines in code page 437): only the line in hand is kept, so a file of any
// size is read in the same small memory. At the end it tells how the data ended: the end-of-file
// mark and whether bytes follow it, the unterminated tail that is never a line, a line over the limit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/NamedFiles.h"
#include "textio/LineGathering.h"

namespace orvex {

struct HelpFileLines {
    platform::NamedFile Source;
    std::string_view Held;             // the bytes of a file held in memory (an editor's document)
    bool InMemory = false;             // read from Held, not from Source
    LineBlocks Blocks;
    std::string Line;                  // the line read last, without its line end
    std::uint64_t Number = 0;          // its number, 1 for the file's first line
    std::vector<CharacterNote> Notes;  // where a UTF-8 file's line was read otherwise than written
    EncodingChoice Encoding;           // how the first block had the file read
    // Once reading has ended:
    DataEnd End = DataEnd::NotYet;     // NotYet when it stopped at a line over the limit or a failure
    std::string Tail;                  // the bytes after the last LF before the end: never delivered
    bool BytesAfterMark = false;       // the end-of-file mark is not the last byte of the file
    bool LineTooLong = false;          // the line after the delivered ones is over the limit
    std::string Failure;               // why reading failed: the system's reason, or no memory

    HelpFileLines() = default;
    HelpFileLines(const HelpFileLines&) = delete;
    HelpFileLines& operator=(const HelpFileLines&) = delete;
    ~HelpFileLines() { platform::CloseNamedFile(Source); }
};

// Opens the named file ("-" is standard input); false, with the reason in File.Failure, when it is
// not a regular file or cannot be opened.
bool OpenHelpFileLines(const std::string& Path, HelpFileLines& File);

// Reads the bytes of a file held in memory (an editor's document as it would be saved), which must
// outlive the reading, as the file would be read from disk; false when there is no memory for the
// block.
bool OpenHeldHelpFile(std::string_view Bytes, HelpFileLines& File);
// Makes the opened file one that can be read again (standard input is copied to a temporary file
// first); false, with the reason in File.Failure, when it cannot be.
bool MakeHelpFileLinesRewindable(HelpFileLines& File);

// Starts the reading over from the file's first byte, as freshly opened; false, with the reason in
// File.Failure, when it cannot.
bool RewindHelpFileLines(HelpFileLines& File);

enum class LineRead {
    Line,    // File.Line holds the next line
    End,     // the data ended, or a line over the limit stopped the reading
    Failed,  // a read failed, or there was no memory for a line: File.Failure says why
};

LineRead ReadNextLine(HelpFileLines& File);

// The number of the line where reading stopped: the line holding the end-of-file mark, the
// unterminated tail or the overlong line, otherwise the last line (1 for an empty file).
std::uint64_t EndLineNumber(const HelpFileLines& File);

}  // namespace orvex

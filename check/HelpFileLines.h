// A help file's lines as the viewer reads them (a UTF-8 file's in code page 437), with how the
// file was read and how the data ended: the end-of-file mark and whether bytes follow it, the
// unterminated tail that is never a line, a line over the limit.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "textio/LineGathering.h"

namespace orvex {

// A character of a UTF-8 file read otherwise than as written, in a line delivered.
struct LineCharacterNote {
    int Line;  // 1 for the file's first line
    CharacterNote Note;
};

struct HelpFileLines {
    std::vector<std::string> Lines;  // every line delivered, line 1 first
    EncodingChoice Encoding;         // how the first block had the file read
    std::vector<LineCharacterNote> Notes;  // in line order
    DataEnd End = DataEnd::NotYet;   // NotYet when reading stopped at a line over the limit
    std::string Tail;                // the bytes after the last LF before the end: never delivered
    bool BytesAfterMark = false;     // the end-of-file mark is not the last byte of the file
    bool LineTooLong = false;        // the line after the delivered ones is over the limit
};

// The number of the line where reading stopped: the line holding the end-of-file mark, the
// unterminated tail or the overlong line, otherwise the last line (1 for an empty file).
int EndLineNumber(const HelpFileLines& File);

// Reads the stream to the end of its data by the viewer's line rules; false when the stream
// fails or there is no memory for a line.
bool ReadHelpFileLines(std::istream& In, HelpFileLines& File);

}  // namespace orvex

// Sequential reading of text files by line, under file numbers 1 to 20. The end of a file, and
// a file not found at open, go to the end-of-file target registered for the number: the
// operation under way does not return, EndOfFileReached is thrown instead.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "textio/CodeLocation.h"

namespace orvex {

constexpr int FileNumbers = 20;
constexpr std::uint8_t EndOfFileMark = 0x1A;

// A place in the calling code where control continues; 0 is no target.
using EndOfFileTarget = int;
constexpr EndOfFileTarget NoTarget = 0;

struct EndOfFileReached {
    int FileNumber;
    EndOfFileTarget Target;
};

// A file name split into its DOS fields.
struct DosName {
    std::uint8_t Drive = 0;       // 0 the default drive, 1 to 16 drives A to P
    bool DriveNamed = false;      // the name holds a drive, also one whose code gives 0 ("@:")
    std::string Name;             // 8 bytes, padded with blanks
    std::string Extension;        // 3 bytes, padded with blanks
};

// Splits a name by the DOS rules; false when the name is invalid (empty, over 14 characters,
// a bad drive, ":" out of place, "*" or "?").
bool ParseDosName(std::string_view FileName, DosName& Parsed);

void ResetFileTable();
void SetEndOfFileTarget(int FileNumber, EndOfFileTarget Target);
EndOfFileTarget EndOfFileTargetOf(int FileNumber);
void OpenFile(std::string_view FileName, int FileNumber, CodeLocation Location);
void ReadFileLine(int FileNumber, std::string& Line, CodeLocation Location);
// Reads on through the next line that begins with Marker, without keeping any line: the same
// blocks are read and the same errors and end of file met as reading line by line would.
void SkipPastMarkerLine(int FileNumber, std::uint8_t Marker, CodeLocation Location);
void CloseFile(int FileNumber, CodeLocation Location);
void CloseAllFiles(CodeLocation Location);
bool FileIsOpen(int FileNumber);

// Where a fault lies in an open file, for the line on standard error: the file as the user
// would name it and a line number counted from 1 (0 when it cannot be told).
struct FilePlace {
    std::string File;
    std::uint64_t Line = 0;
};
// The line read last, or the one being read (a line over the limit).
FilePlace PlaceOfLastLine(int FileNumber);
// Reads an open file again from its first line, for a fault's message, without disturbing its
// reading: each whole line in turn, by the same rules. False when it cannot be read to its end.
bool ReadLinesAgain(int FileNumber, const std::function<void(std::string_view Line)>& EachLine);
// Where the data ended: the line holding the end-of-file mark or the unterminated tail,
// otherwise the last line (1 for an empty file).
FilePlace PlaceOfEnd(int FileNumber);

}  // namespace orvex

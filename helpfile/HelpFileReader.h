// The only part of the viewer that touches the help file: it opens and re-opens it by name,
// gives it line by line, and carries the end-of-file action that says what reaching the end of
// the file means at the current stage. The action is the end-of-file target of file number 1.
#pragma once

#include <cstdint>

#include "textio/CodeLocation.h"
#include "textio/Text.h"
#include "textio/TextFiles.h"

namespace orvex {

constexpr int HelpFileNumber = 1;

enum class EndOfFileAction : EndOfFileTarget {
    None = NoTarget,
    FatalFileError = 1,  // the fatal file error screen; the program ends
    BackToMenu = 2,      // the output under way is abandoned; the menu pass follows
};

// Opens HelpFileName from its first line. A file that cannot be opened goes to the end-of-file
// action, or ends the program with the "OE" report when none is set.
void Open(CodeLocation Location);
// Closes the file and clears the end-of-file action.
void Close();
// Close, then Open; reading starts again at the first line with no end-of-file action.
void Reopen();
void SetEndOfFileAction(EndOfFileAction Action);
// The next line, comment and delimiter lines included. At the end of the file it does not
// return: the end-of-file action is carried out.
Text ReadLine();

// Start-up: passes comment lines, keeps the file date line, checks the count line and keeps its
// value. A malformed header is a fatal file error.
void ReadHeader();
// After Reopen: passes the file date line and the count line without checking them.
void SkipHeader();
// Reads on until block Wanted starts, counting delimiter lines in Block (preamble -1, menu 0,
// section n is block n).
void SkipToSection(std::int16_t& Block, std::int16_t Wanted);

}  // namespace orvex

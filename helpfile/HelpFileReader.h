// The only part of the viewer that touches the help file: it opens and re-opens it by name,
// gives it line by line, and sets the end-of-file action that says what reaching the end of the
// file means at the current stage. The action is the end-of-file target of file number 1: the
// reader only raises it (EndOfFileReached); the code that owns each action catches it, the
// start-up the fatal file error and the menu loop the way back to the menu.
#pragma once

#include <cstdint>

#include "helpfile/HelpFileWalk.h"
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

// The action an end of the help file raised.
constexpr EndOfFileAction ActionOf(const EndOfFileReached& End) { return static_cast<EndOfFileAction>(End.Target); }

// Opens HelpFileName from its first line. A file that cannot be opened raises the end-of-file
// action, or ends the program with the "OE" report when none is set.
void OpenHelpFile(CodeLocation Location);
// Closes the file and clears the end-of-file action.
void CloseHelpFile();
// CloseHelpFile, then OpenHelpFile; reading starts again at the first line with no end-of-file action.
void ReopenHelpFile();
void SetEndOfFileAction(EndOfFileAction Action);
// The next line, comment and delimiter lines included. At the end of the file it does not
// return: the end-of-file action is raised.
Text ReadHelpFileLine();
// Where the line read last stands, by the walk from the file's first line: its block and part.
const HelpFileWalk& ReadingWalk();

// Start-up: passes comment lines, keeps the file date line, checks the count line and keeps its
// value. False for a malformed header, whose format error is noted as the run's fault.
[[nodiscard]] bool ReadHeader();
// After ReopenHelpFile: passes the file date line and the count line without checking them.
void SkipHeader();
// Reads on until block Wanted starts, counting delimiter lines in Block (preamble -1, menu 0,
// section n is block n).
void SkipToSection(std::int16_t& Block, std::int16_t Wanted);

// The fatal end-of-file action was raised: notes as the run's fault the format error of a file
// that ended where its format wants more (the section sought, when it was on its way to one).
// A file that could not be opened was noted by the open.
void NoteEarlyEnd();

}  // namespace orvex

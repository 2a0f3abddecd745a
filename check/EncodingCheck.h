// The checker's findings on how a help file was read, line by line as the pass goes: code page 437
// or UTF-8 and why (a note, wherever the two differ: a byte-order mark or a byte from 128 up; plain
// ASCII reads alike), and the characters the author will not see as written (warnings, by line
// and column).
#pragma once

#include "check/Findings.h"
#include "check/HelpFileLines.h"

namespace orvex {

// How far the check got: what is still to be found.
enum class EncodingStage {
    Start,          // the note on how the file is read is still to come
    Utf8,           // each shown line's characters read otherwise than written
    FirstNotUtf8,   // code page 437 for a byte of no UTF-8 character: the first such byte
    LaterHighByte,  // code page 437 for a plain ASCII first block: the first line with a byte from 128 up
    LaterShownHighByte,  // and then the first such line that is shown
    Done,
};

// The line just read (File.Line, File.Number, File.Notes); Shown when the viewer shows it (no
// comment, no delimiter line): only those get warnings.
void CheckLineEncoding(EncodingStage& Stage, const HelpFileLines& File, bool Shown, FindingList& Findings);

// At the end of the reading: what only the end can tell.
void EndEncodingCheck(EncodingStage& Stage, const HelpFileLines& File, FindingList& Findings);

}  // namespace orvex

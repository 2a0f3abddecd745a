// What a printer run puts on paper besides the section text (the cover page, page breaks with
// their header block) and the status lines and ready prompt it shows on the console meanwhile.
#pragma once

#include <cstdint>

namespace orvex {

enum class PrintProgress { Going, Finished };

struct CoverPageResult {
    PrintProgress Progress = PrintProgress::Going;
    std::int16_t ReaderBlock = -1;  // the block the reader stands in afterwards
};

// Re-opens the help file and finds the title. All sections: the cover page, its status line and
// the first page header; the reader stands at section 1 (Finished when the device failed on the
// cover page). One section: the first page header only; the reader stands in the preamble behind
// the title line (in the menu block without one).
CoverPageResult PrintCoverPage();
// Ejects the page; then the next page's header, or Finished when all sections are printed or the
// printer device has failed.
PrintProgress PageBreak();
void PrintPageHeader();
// "Section n of m printed...  " on the console; the printer is current afterwards.
void ShowSectionStatus();
// "[Press Any Key When Printer Ready]", a key, the prompt erased.
void PrinterReadyPrompt();

}  // namespace orvex

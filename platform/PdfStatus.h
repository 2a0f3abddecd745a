// The exit statuses of the PDF writer (orvex-pdf) and the words the printer device tells them by.
// Shared by the writer and the device; nothing here needs the PDF library.
#pragma once

#include <string>

namespace orvex::platform {

constexpr int PdfWritten = 0;
constexpr int PdfUsage = 2;             // an argument it does not know
constexpr int PdfNoFont = 3;            // no DejaVu Sans Mono on this system
constexpr int PdfNotWritten = 4;        // the PDF could not be made or written (a full disk, memory)
constexpr int PdfOutputIsTerminal = 5;  // standard output is a terminal: a PDF is no text for it

// The reason for a status of the writer, or an empty text for PdfWritten.
inline std::string PdfWriterFault(int Status) {
    switch (Status) {
    case PdfWritten: return {};
    case PdfNoFont: return "no DejaVu Sans Mono font for the PDF";
    case PdfNotWritten: return "the PDF could not be written";
    case PdfOutputIsTerminal: return "the PDF writer's output is a terminal";
    default: return "the PDF writer ended with status " + std::to_string(Status);
    }
}

}  // namespace orvex::platform

// The exit statuses of the PDF writer (orvex-pdf) and the words the printer device tells them by.
// Shared by the writer and the device; nothing here needs the PDF library.
#pragma once

#include <string>

namespace orvex::platform {

constexpr int PdfWritten = 0;
constexpr int PdfNoFont = 3;      // no DejaVu Sans Mono on this system
constexpr int PdfNotWritten = 4;  // the PDF could not be made or written (a full disk, memory)

// The reason for a status of the writer, or an empty text for PdfWritten.
inline std::string PdfWriterFault(int Status) {
    switch (Status) {
    case PdfWritten: return {};
    case PdfNoFont: return "no DejaVu Sans Mono font for the PDF";
    case PdfNotWritten: return "the PDF could not be written";
    default: return "the PDF writer ended with status " + std::to_string(Status);
    }
}

}  // namespace orvex::platform

// The printer device settings; the only file that is built with the build's default device.
#include "platform/PrinterSetting.h"

#include <unistd.h>

#include <cstdlib>

namespace orvex::platform {

std::string BuiltPrinterSetting() { return ORVEX_DEFAULT_PRINTER; }

std::string ChosenPrinterSetting() {
    const char* Chosen = std::getenv("ORVEX_PRINTER");
    return Chosen && *Chosen ? std::string(Chosen) : BuiltPrinterSetting();
}

PrinterCharacters ChosenPrinterCharacters() {
    const char* Chosen = std::getenv("ORVEX_PRINTER_CHARSET");
    std::string Name;
    for (const char* Each = Chosen ? Chosen : ""; *Each; ++Each)
        if (*Each != '-') Name += static_cast<char>(*Each >= 'A' && *Each <= 'Z' ? *Each - 'A' + 'a' : *Each);
    if (Name.empty() || Name == "cp437") return PrinterCharacters::Pc;
    return Name == "utf8" ? PrinterCharacters::Utf8 : PrinterCharacters::Unknown;
}

std::string PdfWriterProgram() {
    // Where the system tells the running program's file (Linux, and the BSDs that mount /proc);
    // elsewhere the installed tree's place.
    std::string Program(4096, '\0');
    const ssize_t Length = ::readlink("/proc/self/exe", Program.data(), Program.size());
    if (Length <= 0 || static_cast<std::size_t>(Length) >= Program.size()) return ORVEX_PDF_WRITER_INSTALLED;
    Program.resize(static_cast<std::size_t>(Length));
    const std::string Directory = Program.substr(0, Program.rfind('/') + 1);
    const std::string Beside = Directory + "orvex-pdf";
    return ::access(Beside.c_str(), X_OK) == 0 ? Beside : Directory + "../" ORVEX_PDF_WRITER_RELATIVE;
}

}  // namespace orvex::platform

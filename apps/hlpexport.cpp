// hlpexport: writes a help file for the ORVEX viewers as a web page or as plain text.
#include <clocale>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "export/ExportCommand.h"
#include "platform/GlyphTable.h"
#include "state/Version.h"

int main(int ArgumentCount, char** Arguments) try {
    const std::vector<std::string> Given(Arguments + 1, Arguments + ArgumentCount);
    // The documents are UTF-8 whatever the locale; the findings on standard error follow it.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    const orvex::ExportSetting Setting{ORVEX_VERSION, orvex::platform::LocaleTakesUtf8()};
    const int Status = orvex::RunExportCommand(Given, Setting, std::cout, std::cerr);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "hlpexport: standard output cannot be written\n";
        return orvex::ExportRefused;
    }
    return Status;
} catch (const std::bad_alloc&) {
    std::cerr << "hlpexport: out of memory\n";
    return orvex::ExportRefused;
}

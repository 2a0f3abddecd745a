// hlpexport: writes a help file for the ORVEX viewers as a web page or as plain text.
#include <iostream>
#include <string>
#include <vector>

#include "export/ExportCommand.h"

int main(int ArgumentCount, char** Arguments) {
    const std::vector<std::string> Given(Arguments + 1, Arguments + ArgumentCount);
    const int Status = orvex::RunExportCommand(Given, orvex::ExportSetting{ORVEX_VERSION}, std::cout, std::cerr);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "hlpexport: standard output cannot be written\n";
        return orvex::ExportRefused;
    }
    return Status;
}

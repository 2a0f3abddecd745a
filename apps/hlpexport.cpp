// hlpexport: writes a help file for the ORVEX viewers as a web page or as plain text.
#include "export/ExportCommand.h"
#include "platform/AuthorCommand.h"

int main(int ArgumentCount, char** Arguments) {
    // The documents are UTF-8 whatever the locale; the findings on standard error follow it.
    return orvex::platform::RunAuthorCommand(
        {"hlpexport", orvex::ExportOutputFailed, orvex::ExportRefused}, ArgumentCount, Arguments,
        [](const auto& Given, bool Utf8, std::ostream& Out, std::ostream& Err) {
            return orvex::RunExportCommand(Given, {ORVEX_VERSION, Utf8}, Out, Err);
        });
}

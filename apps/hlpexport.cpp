// hlpexport: writes a help file for the ORVEX viewers as a web page or as plain text.
#include "export/ExportCommand.h"
#include "platform/AuthorCommand.h"
#include "platform/WrittenFiles.h"
#include "state/Version.h"

int main(int ArgumentCount, char** Arguments) {
    // A signal that ends the command leaves no unfinished output behind.
    orvex::platform::RemoveUnfinishedFilesOnEndingSignals();
    // The documents are UTF-8 whatever the locale; the findings on standard error follow it.
    return orvex::platform::RunAuthorCommand(
        {"hlpexport", orvex::ExportOutputFailed, orvex::ExportRefused}, ArgumentCount, Arguments,
        [](const auto& Given, bool Utf8, std::ostream& Out, std::ostream& Err) {
            return orvex::RunExportCommand(Given, {ORVEX_VERSION, Utf8}, Out, Err);
        });
}

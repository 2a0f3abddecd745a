// hlpcheck: checks help files for the ORVEX viewers by the viewers' own reading rules.
#include "check/CheckCommand.h"
#include "platform/AuthorCommand.h"
#include "state/Version.h"

int main(int ArgumentCount, char** Arguments) {
    return orvex::platform::RunAuthorCommand(
        {"hlpcheck", orvex::CheckOutputFailed, orvex::CheckFoundErrors}, ArgumentCount, Arguments,
        [](const auto& Given, bool Utf8, std::ostream& Out, std::ostream& Err) {
            return orvex::RunCheckCommand(Given, {ORVEX_VERSION, Utf8}, Out, Err);
        });
}

// The ORVEX program: the viewer with its build configuration, in the terminal; --help and
// --version answered and other options refused without it.
#include "platform/terminal/TerminalHost.h"
#include "platform/terminal/TerminalOutput.h"
#include "shell/UnixOptions.h"
#include "shell/Viewer.h"
#include "state/BuildConfiguration.h"
#include "state/Version.h"

int main(int ArgumentCount, char** Arguments) {
    const auto Options = orvex::ReadUnixOptions(orvex::GeneralConfiguration, ORVEX_VERSION, ArgumentCount, Arguments);
    if (Options.Answer) return orvex::platform::PrintOptionAnswer(Arguments[0], *Options.Answer);
    if (Options.UnknownOption) return orvex::platform::PrintUnknownOption(Arguments[0], *Options.UnknownOption);
    return orvex::platform::RunInTerminal(ArgumentCount, Arguments, orvex::CommandName(orvex::GeneralConfiguration),
                                          [] { orvex::RunViewer(orvex::GeneralConfiguration); });
}

// The ORVEX program: the viewer with its build configuration, in the terminal; --help and
// --version answered without it.
#include "platform/terminal/TerminalHost.h"
#include "platform/terminal/TerminalOutput.h"
#include "shell/UnixOptions.h"
#include "shell/Viewer.h"
#include "state/BuildConfiguration.h"
#include "state/Version.h"

int main(int ArgumentCount, char** Arguments) {
    if (const auto Answer = orvex::UnixOptionAnswer(orvex::GeneralConfiguration, ORVEX_VERSION, ArgumentCount, Arguments))
        return orvex::platform::PrintOptionAnswer(Arguments[0], *Answer);
    return orvex::platform::RunInTerminal(ArgumentCount, Arguments, orvex::CommandName(orvex::GeneralConfiguration),
                                          [] { orvex::RunViewer(orvex::GeneralConfiguration); });
}

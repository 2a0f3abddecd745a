// The PLIVANT program: the viewer with its build configuration, in the terminal.
#include "config/BuildConfiguration.h"
#include "platform/terminal/TerminalHost.h"
#include "shell/Viewer.h"

int main(int ArgumentCount, char** Arguments) {
    return orvex::platform::RunInTerminal(ArgumentCount, Arguments,
                                          [] { orvex::RunViewer(orvex::PlivantConfiguration); });
}

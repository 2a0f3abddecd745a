// The usage screen, the fatal file error screen and the quit.
#include "dialogue/EndScreens.h"

#include "platform/Pc.h"
#include "state/ViewerState.h"
#include "textio/Termination.h"
#include "textio/TextOutput.h"

namespace orvex {

void UsageScreen() {
    EndLine();
    for (std::string_view Line : {
             "ORVEX.COM displays special menu-driven text files whose names end with \".HLP\".",
             "You MUST be in the same default directory as the text file. Examples:",
             "To use FILENAME.HLP, type...",
             "    ORVEX FILENAME",
             "Optional drive (but not PC/MS-DOS subdirectory or CP/M user area)",
             "may be specified...",
             "    ORVEX B:FILENAME",
             "For DEFAULT help file (MAINHELP.HLP), simply type...",
             "    ORVEX",
         })
        WriteLine(Line);
    // Exits with the same status as a quit.
    StopProgram(platform::ExitQuit);
}

void FatalFileError() {
    // A fault is recorded only when none has been recorded yet, so an earlier one is not
    // overwritten.
    if (!platform::Machine.Fault) platform::NoteFault({State.HelpFileName, 0, "not found or contains format error"});
    // The bell text rings before the file name and the complaint.
    WriteLine(Build().BellText);
    WriteGlyphs(State.HelpFileName);
    WriteLine(" not found or contains format error");
    // A dedicated build tells where to put its program file and the help file, instead of the hint
    // about quick help.
    if (!IsDedicated(Build())) {
        WriteLine("Type \"ORVEX ?\" for quick help, or notify system operator of problem...");
    } else {
        WriteLine("This is a dedicated version of ORVEX");
        WriteText("Place ");
        WriteText(Build().DedicatedProgramFile);
        WriteText(" and ");
        WriteGlyphs(State.HelpFileName);
        WriteLine(" in the same directory,");
        WriteText("then from that directory type: ");
        WriteLine(Build().DedicatedCommand);
    }
    // A missing or malformed help file is a failure, so the status says so.
    StopProgram(platform::ExitFatalFileError);
}

// Ends with the same status as the usage screen.
void QuitProgram() { StopProgram(platform::ExitQuit); }

}  // namespace orvex

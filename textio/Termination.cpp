// Start values of the services, the run-time error report, and the program's ends.
#include "textio/Termination.h"

#include <array>

#include "platform/Pc.h"
#include "textio/TextFiles.h"
#include "textio/TextOutput.h"

namespace orvex {

std::string_view ErrorCodeLetters(ErrorCode Code) {
    static constexpr std::array<std::string_view, 14> Letters{"OM", "DZ", "IF", "OE", "EF", "NF", "DF",
                                                              "FU", "CU", "CE", "SL", "SS", "AC", "MP"};
    return Letters[static_cast<std::size_t>(Code)];
}

std::string ErrorReport(ErrorCode Code, CodeLocation Location) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    const auto Value = static_cast<unsigned>(Location);
    std::string Report = "\r\nERROR ";
    Report += ErrorCodeLetters(Code);
    Report += " AT IP ";
    for (int Shift = 12; Shift >= 0; Shift -= 4) Report += Hex[(Value >> Shift) & 0xF];
    return Report + 'H';
}

void StartServices() {
    ResetTextOutput();
    ResetFileTable();
}

void FatalError(ErrorCode Code, CodeLocation Location) {
    platform::ConsoleWrite(ErrorReport(Code, Location));
    Terminate(platform::ExitRunTimeError);
}

void StopProgram(int Status) {
    CloseAllFiles(CodeLocation::ProgramEndClose);
    Terminate(Status);
}

void Terminate(int Status) { platform::EndProgram(Status); }

}  // namespace orvex

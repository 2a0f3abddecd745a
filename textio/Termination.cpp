// Start values of the services, the run-time error report, and the program's ends.
#include "textio/Termination.h"

#include <array>

#include "platform/Pc.h"
#include "textio/TextFiles.h"
#include "textio/TextOutput.h"

namespace orvex {

// The letters stand in the same order as the ErrorCode enumerators, so a code cast to its number
// indexes its letters; a new code needs its letters at the same place and a larger array.
std::string_view ErrorCodeLetters(ErrorCode Code) {
    static constexpr std::array<std::string_view, 11> Letters{"OM", "IF", "OE", "EF", "NF", "DF",
                                                              "FU", "CU", "CE", "SS", "MP"};
    return Letters[static_cast<std::size_t>(Code)];
}

std::string ErrorReport(ErrorCode Code, CodeLocation Location) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    const auto Value = static_cast<unsigned>(Location);
    std::string Report = "\r\nERROR ";
    Report += ErrorCodeLetters(Code);
    Report += " AT IP ";
    // Four hexadecimal digits from the top four bits down, leading zeros kept: MenuQuit, 0x0712,
    // gives "0712", so the report ends "AT IP 0712H".
    for (int Shift = 12; Shift >= 0; Shift -= 4) Report += Hex[(Value >> Shift) & 0xF];
    return Report + 'H';
}

void StartServices() {
    ResetTextOutput();
    ResetFileTable();
}

namespace {

// What each report means, for a report whose caller noted nothing more precise.
std::string_view PlainWords(ErrorCode Code) {
    switch (Code) {
    case ErrorCode::OM: return "out of memory";
    case ErrorCode::IF: return "not a usable file name";
    case ErrorCode::OE: return "the file cannot be opened";
    case ErrorCode::EF: return "end of file met with no place to go on";
    case ErrorCode::NF: return "no such file number";
    case ErrorCode::DF: return "the file number is already open";
    case ErrorCode::FU: return "the file number is not open";
    case ErrorCode::CU: return "closing a file number that is not open";
    case ErrorCode::CE: return "the file cannot be closed";
    case ErrorCode::SS: return "a part of a text out of its range";
    case ErrorCode::MP: return "a search from before the start of a text";
    }
    // Reached only by a value outside the enumerators, since each enumerator has its own case.
    return "run-time error";
}

}  // namespace

void FatalError(ErrorCode Code, CodeLocation Location) {
    // A fault noted before the call is kept as the reason; the plain words are noted only when
    // there is none.
    if (!platform::Machine.Fault)
        platform::NoteFault({"", 0, "run-time error " + std::string(ErrorCodeLetters(Code)) + ": " +
                                        std::string(PlainWords(Code))});
    platform::ConsoleWrite(ErrorReport(Code, Location));
    Terminate(platform::ExitRunTimeError);
}

void FatalError(ErrorCode Code, CodeLocation Location, platform::FaultNotice Reason) {
    // Noting the reason first makes the two-argument form find a fault and leave it in place.
    platform::NoteFault(std::move(Reason));
    FatalError(Code, Location);
}

void StopProgram(int Status) {
    // Passes ProgramEndClose as the call site for these closes, before the status ends the run.
    CloseAllFiles(CodeLocation::ProgramEndClose);
    Terminate(Status);
}

// Closes nothing, which is why FatalError ends through it and leaves open files as they are.
void Terminate(int Status) { platform::EndProgram(Status); }

}  // namespace orvex

// Program start values, the run-time error report and the two ways the program ends.
#pragma once

#include <string>
#include <string_view>

#include "platform/Pc.h"
#include "textio/CodeLocation.h"

namespace orvex {

// The two-letter codes of the run-time error report, each one the program can raise.
enum class ErrorCode { OM, IF, OE, EF, NF, DF, FU, CU, CE, SS, MP };

std::string_view ErrorCodeLetters(ErrorCode Code);

// The report's bytes: CR LF "ERROR " code " AT IP " four hexadecimal digits "H".
std::string ErrorReport(ErrorCode Code, CodeLocation Location);

// Start-up of the services: the console current at column 1, no file open, no end-of-file
// target set. Runs before the program's own start-up.
void StartServices();

// Writes the error report on the console (whatever device is current) and ends the program
// with the run-time error status; files are not closed. The fault noted just before stays the
// reason told on standard error; without one, the report's meaning in plain words is noted.
[[noreturn]] void FatalError(ErrorCode Code, CodeLocation Location);
// The same, with the reason to tell.
[[noreturn]] void FatalError(ErrorCode Code, CodeLocation Location, platform::FaultNotice Reason);

// The normal end: every open file closed, then Terminate.
[[noreturn]] void StopProgram(int Status);

// Ends the program with the status; open files are not closed.
[[noreturn]] void Terminate(int Status);

}  // namespace orvex

// The printer device of the terminal host, set when the program is built: a file in the current
// directory (default PRN.TXT), opened for append at the first byte of a printer run, or
// "|COMMAND", a command that takes the printed stream on its standard input (a spooler).
//
// A device that cannot be opened or written gives one console line naming the device and the
// system's reason, once per printer run; its bytes are then dropped until the run ends, and
// the program goes on.
#pragma once

#include <string>
#include <string_view>

namespace orvex::platform {

struct PrinterDevice {
    std::string Setting;        // "PRN.TXT" or "|lp"
    std::string Directory = ".";
    int Descriptor = -1;        // open file or pipe, -1 when closed
    int ChildProcess = -1;      // the command of a pipe device
    bool Failed = false;        // this run's failure was reported; bytes are dropped
};

// Writes the bytes; on the first failure of a run, writes the console line.
void PrinterDeviceWrite(PrinterDevice& Printer, std::string_view Bytes);
// Ends the run: the file or pipe is closed (a command is waited for), the failure forgotten.
void PrinterDeviceEndRun(PrinterDevice& Printer);

}  // namespace orvex::platform

// The printer device of the terminal host: a file in the current directory (default PRN.TXT),
// opened for append at the first byte of a printer run, or "|COMMAND", a command that takes the
// printed stream on its standard input (a spooler). ORVEX_PRINTER chooses it at run time. Both
// get the PC's bytes, or UTF-8 when ORVEX_PRINTER_CHARSET says so. A file named *.pdf gets each
// printer run as a PDF of its own (NAME.pdf, else NAME-2.pdf, ...: no run overwrites another),
// made by the PDF writer program that the run's bytes are piped into.
//
// Only a regular file that is not the help file is ever written: the file is opened without
// following a link and without waiting, and checked on the open descriptor. A device that cannot
// be opened or written is told on the screen until a key is pressed, once per printer run; its
// bytes are then dropped until the run ends, and the program goes on. No wait here outlives a
// signal that ends the program, a stop asked for (Ctrl-Z) is carried out by the host between
// waits, and a command that stops is ended rather than waited for.
#pragma once

#include <string>
#include <string_view>

#include "platform/PrinterSetting.h"

namespace orvex::platform {

struct PrinterDevice {
    std::string Setting;        // "PRN.TXT" or "|lp"
    std::string Directory = ".";
    int Descriptor = -1;        // open file or pipe, -1 when closed
    int ChildProcess = -1;      // the command of a pipe device, until it is reaped
    bool Failed = false;        // this run's failure was told; bytes are dropped
    std::string CommandFault{}; // why the reaped command ended badly, until it is told
    PrinterCharacters Characters = PrinterCharacters::Pc;  // for a file or a command
    std::string PdfWriter{};    // the PDF writer program; empty: found beside the program
    // The host's part before each wait for the device: the screen shown as it stands, a stop
    // (Ctrl-Z) or a redraw after a continue carried out. The wait looks at HostRequestPending
    // while signals are held, so a request that comes just before it is not slept through.
    void (*BeforeDeviceWait)() = nullptr;
    bool (*HostRequestPending)() = nullptr;
};

// Writes the bytes; the first failure of a run is told.
void PrinterDeviceWrite(PrinterDevice& Printer, std::string_view Bytes, std::u32string_view Characters = {});
// Whether the run so far has failed; a command that has ended or stopped is a failure, told now.
bool PrinterDeviceFailed(PrinterDevice& Printer);
// Ends a run while the program goes on: the file or pipe is closed, a command is waited for (a
// signal ends the wait and the program), and a failure is told; then the failure is forgotten.
void PrinterDeviceEndRun(PrinterDevice& Printer);
// Ends a run as the program ends: the same, except that a failure is one console line with no
// key awaited, nothing throws, and a command is not waited for once a signal has come.
void PrinterDeviceClose(PrinterDevice& Printer);

}  // namespace orvex::platform

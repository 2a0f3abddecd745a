// The printer device of the terminal host: a file in the current directory (default PRN.TXT),
// appended to from the first byte of a printer run, or "|COMMAND", a command that takes the
// printed stream on its standard input (a spooler). ORVEX_PRINTER chooses it at run time. Both
// get the PC's bytes, or UTF-8 when ORVEX_PRINTER_CHARSET says so. A file named *.pdf gets each
// printer run as a PDF of its own (NAME.pdf, else NAME-2.pdf, ...: no run replaces a file),
// made by the PDF writer program that the run's bytes are piped into.
//
// The file is written by the rules of every file a program writes (WrittenFiles): only the user's
// own regular file with one name, never a link, never the help file. A run's bytes are held and
// handed to the system in large blocks, and whenever the program shows where the run stands
// (PrinterDeviceFlush). A command has printed a run only when it read every byte and ended with
// status 0; what it writes on its standard error is kept, and its last line is the reason told.
// A device that cannot be opened or written is told on the screen until a key is pressed, once
// per printer run; its bytes are then dropped until the run ends, and the program goes on. No
// wait here outlives a signal that ends the program, a stop asked for (Ctrl-Z) is carried out by
// the host between waits, and a command that stops is ended rather than waited for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/PrinterSetting.h"
#include "platform/WrittenFiles.h"

namespace orvex::platform {

struct PrinterDevice {
    std::string Setting;        // "PRN.TXT" or "|lp"
    std::string Directory = ".";
    int Descriptor = -1;        // where the bytes go: the open file or the pipe; -1 when closed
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

    std::optional<WrittenFile> File{};  // the printer file, or the run's PDF until it is in place
    std::string Held{};                 // the run's bytes not yet handed to the system
    bool SendsUtf8 = false;             // this run's bytes go in UTF-8 (the UTF-8 printer, a PDF)
    int CommandInput = -1;              // our own reading end of the command's pipe: what it left unread
    int CommandErrors = -1;             // the command's standard error, read without waiting
    std::string ErrorWords{};           // the last few KiB the command wrote there
    int CommandStatus = 0;              // as waitpid gave it, once the command is reaped
};

// Bytes held before they are handed to the system.
constexpr std::size_t PrinterBlockSize = 64 * 1024;

// Takes the bytes (with the characters their stand-ins keep, as the console does); they go to
// the system a block at a time, in UTF-8 for the UTF-8 printer and a PDF. The first failure of a
// run is told.
void PrinterDeviceWrite(PrinterDevice& Printer, std::string_view Bytes, std::u32string_view Characters = {});
// Hands the bytes held to the system and looks at the command; a failure is told now.
void PrinterDeviceFlush(PrinterDevice& Printer);
// Whether the run so far has failed (the failure was told).
bool PrinterDeviceFailed(const PrinterDevice& Printer);
// Ends a run while the program goes on: the bytes held are handed on, the file or pipe closed, a
// command waited for (a signal ends the wait and the program), a PDF put in place, and a failure
// told; then the failure is forgotten.
void PrinterDeviceEndRun(PrinterDevice& Printer);
// Ends a run as the program ends: the same, except that a failure is one console line with no
// key awaited, nothing throws, and nothing is waited for once a signal has come (an unfinished
// PDF is then removed).
void PrinterDeviceClose(PrinterDevice& Printer);

// The last line that is not blank of what a command wrote on its standard error (tabs as
// blanks); empty when it wrote none.
std::string LastLineOf(std::string_view Words);

}  // namespace orvex::platform

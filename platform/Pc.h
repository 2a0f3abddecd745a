// The stand-in for the PC and its DOS and BIOS services: the services the viewer calls
// (console and printer bytes, video functions, keys, the typed line, files, program end),
// over one machine record shared by both hosts.
//
// A host (the terminal or the headless test host) supplies the few things that differ: where
// keys come from, where console and printer bytes go besides the screen model, and when the
// model is shown. It starts every run with StartMachine, which installs its hooks.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/PcScreen.h"

namespace orvex::platform {

// Exit statuses of the ways a program ends.
constexpr int ExitQuit = 0;
constexpr int ExitFatalFileError = 1;
constexpr int ExitRunTimeError = 2;
constexpr int ExitInputEnded = 3;
constexpr int ExitTerminalUnusable = 4;  // also: standard output is the help file itself
constexpr int ExitUnknownOption = 5;     // an argument that begins with "-" is no option of ours
constexpr int ExitSignalBase = 128;

// The program's end, thrown through every frame to the program's entry, which restores the
// terminal and returns the status. It is the only way a program ends.
struct ProgramEnd {
    int Status;
};
[[noreturn]] void EndProgram(int Status);

struct Host {
    // Console bytes, after they reached the screen model.
    void (*ConsoleBytes)(std::string_view Bytes) = nullptr;
    // A bell byte went to the console.
    void (*RingBell)() = nullptr;
    // The screen model changed by a video function (console bytes report through ConsoleBytes).
    void (*ScreenChanged)() = nullptr;
    // Move keys that have arrived into the type-ahead queue; never blocks.
    void (*PollKeys)() = nullptr;
    // Block until the type-ahead queue holds a key. Shows the screen first. Ends the program
    // with ExitInputEnded when no key can come any more.
    void (*WaitForKey)() = nullptr;
    // Printer bytes, in order; handed on before the call returns. Characters is empty, or holds
    // for each byte the character a UTF-8 help file gave its stand-in (0: none).
    void (*PrinterBytes)(std::string_view Bytes, std::u32string_view Characters) = nullptr;
    // A printer run is over: a piped spooler gets the end of its job.
    void (*PrinterRunEnded)() = nullptr;
    // Whether the printer run so far has failed (the failure was shown); nullptr: it never fails.
    bool (*PrinterFailed)() = nullptr;
    // The printer bytes held by the device are handed to the system and a failure is shown;
    // nullptr: nothing is held.
    void (*FlushPrinter)() = nullptr;
    // A block of a file is about to be read (lets a test host bound the work between key waits).
    void (*FileRead)() = nullptr;
    // A file was opened, shown by its path; the host may refuse it by ending the program.
    void (*FileOpened)(std::string_view Path) = nullptr;
};

// Why the program ends with a fault, in plain words, for the one line on standard error that
// the host writes after it gave the terminal back: "PROGRAM: FILE:LINE: REASON".
struct FaultNotice {
    std::string File;       // as the user would name it; empty when no file is concerned
    std::uint64_t Line = 0; // 0 when no line is concerned
    std::string Reason;
};

// The machine: everything the program's services keep between calls.
struct Pc {
    PcScreen Screen;
    std::deque<std::uint8_t> TypeAhead;  // PC key codes; a key without a character is 0, scan code
    std::string CommandTail;             // arguments joined by single blanks, leading blanks dropped
    std::string FileDirectory = ".";     // the "current directory" where help files are looked up
    std::string ChosenDirectory;         // a directory named on the command line, as typed; empty: none
    std::optional<FaultNotice> Fault;    // the last fault noted in this run
    bool ReadingLine = false;            // a typed line is being read (the line input)
    const Host* Hooks = nullptr;
};

extern Pc Machine;

// Power-on state for a new program run: the host's hooks installed, blank screen, empty
// type-ahead, the given command tail, help files looked up in FileDirectory, no directory chosen,
// no fault noted, no signal pending. A host without the hooks every host must have (WaitForKey,
// PrinterBytes) is a fault of the program: std::logic_error, as is a service called before any
// host was installed.
void StartMachine(const Host& Hooks, std::string CommandTail, std::string FileDirectory = ".");

// Help files are looked up from now on in the directory the user named, which is taken relative
// to the current directory unless it starts with "/".
void ChooseFileDirectory(std::string_view Directory);
// The directory where help files are looked up, as the system takes it.
std::string LookupDirectory();
// A file of that directory as the user would name it: the entry alone in the current directory.
std::string ShownPath(std::string_view Entry);

// The name a program was called by, as Unix tools give it: the last part of the path it was
// started with (Otherwise when that is empty).
std::string ProgramName(std::string_view Invoked, std::string_view Otherwise);

// Notes why the program is about to end with a fault; a later note replaces it.
void NoteFault(FaultNotice Notice);

// The command tail as the PC gives it: the arguments joined by single blanks, leading blanks
// dropped, trailing ones kept.
std::string MakeCommandTail(int ArgumentCount, const char* const* Arguments);

// A signal asked the program to end; every service checks at its entry and ends the program
// with ExitSignalBase + signal (the first signal that came). Set from a signal handler, acted on
// in the main flow. SIGINT while a typed line is read is the break, "^C" shown first.
void NoteSignal(int Signal);
void EndIfSignalled();
// A signal asked the program to end and it has not ended yet.
bool SignalPending();

// --- Services ---------------------------------------------------------------------------

// Console output (the DOS direct console output): teletype on the model, then the host. The
// cells of stand-in bytes keep the Characters given (empty, or one for each byte; 0: none).
void ConsoleWrite(std::string_view Bytes, std::u32string_view Characters = {});
// Console output in which every byte is a character: where the teletype would ring, move or
// start a new line, the byte's glyph is stored instead. The host gets the bytes unchanged.
void ConsoleWriteGlyphs(std::string_view Bytes);

// Keyboard: is a key waiting (the DOS input status); the next key byte, waiting as long as
// needed (the DOS direct console input; a key without a character is 0 then its scan code).
// A Ctrl-C next in the type-ahead is a break when the status is asked, as in the line input.
bool KeyInputWaiting();
std::uint8_t ReadKeyByte();

// Buffered line input: echo, backspace editing, at most MaxCharacters characters, Enter ends
// and is not returned. Ctrl-C is a break: "^C" is shown and the program ends with status 130.
std::string ReadBufferedLine(std::size_t MaxCharacters);

// The break: "^C" on the console, and the program ends as by SIGINT (the signal, when one
// brought it, is then taken).
[[noreturn]] void BreakProgram();

// Video functions of the BIOS (page 0).
void VideoSetCursor(int Row, int Column);
std::uint16_t VideoReadCursor();
void VideoBlankWindow(std::uint8_t Attribute, int Top, int Left, int Bottom, int Right);
void VideoWriteCharacter(std::uint8_t Byte, std::uint8_t Attribute, int Count);

// Printer output, unchanged and in order, with the characters of its stand-ins as for the
// console. The device may hold the bytes until PrinterFlush, a wait for a key or the run's end.
void PrinterWrite(std::string_view Bytes, std::u32string_view Characters = {});
// The bytes held go to the device now, and a failure of the run is shown now.
void PrinterFlush();
void PrinterRunEnded();
// True once the printer run has failed: nothing of it after the failure reaches the paper.
bool PrinterRunFailed();

// A device that failed, told where the user is looking: a bell, the message at the cursor with
// "[ANY KEY]", a key (keys typed before it do not answer it), and then the screen exactly as it
// was, so the screens that follow keep their layout. Redirected console output keeps the message
// as a line of its own.
void ShowDeviceFailure(std::string_view Message);

}  // namespace orvex::platform

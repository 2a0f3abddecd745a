// The buffered line input of the PC: the typed line is echoed and can be edited with
// Backspace and Esc; Enter (CR or LF) ends it. Control characters are kept and shown as ^X.
// Ctrl-C, typed or as the interrupt signal, is the break.
#include "platform/Pc.h"

namespace orvex::platform {
namespace {

constexpr std::uint8_t Break = 3;
constexpr std::uint8_t Backspace = 8;
constexpr std::uint8_t Escape = 27;

// The cells a typed byte takes in the echo.
std::string EchoOf(std::uint8_t Byte) {
    if (Byte < 32) return {'^', static_cast<char>(Byte + 64)};
    return std::string(1, static_cast<char>(Byte));
}

void EraseLast(std::string& Line) {
    const auto Cells = EchoOf(static_cast<std::uint8_t>(Line.back())).size();
    Line.pop_back();
    std::string Erase;
    for (std::size_t Cell = 0; Cell < Cells; ++Cell) Erase += "\b \b";
    ConsoleWrite(Erase);
}

// Marks the machine as reading a typed line for as long as it lives, also when the program ends
// inside it.
struct ReadingALine {
    ReadingALine() { Machine.ReadingLine = true; }
    ~ReadingALine() { Machine.ReadingLine = false; }
    ReadingALine(const ReadingALine&) = delete;
    ReadingALine& operator=(const ReadingALine&) = delete;
};

}  // namespace

std::string ReadBufferedLine(std::size_t MaxCharacters) {
    const ReadingALine Reading;
    std::string Line;
    for (;;) {
        const std::uint8_t Key = ReadKeyByte();
        switch (Key) {
        case 0:
            ReadKeyByte();  // cursor and function keys have no meaning in a typed line
            break;
        case 13:
        case 10:
            return Line;
        case Break:
            BreakProgram();
        case Backspace:
            if (!Line.empty()) EraseLast(Line);
            break;
        case Escape:
            while (!Line.empty()) EraseLast(Line);
            break;
        default:
            if (Line.size() >= MaxCharacters) {
                ConsoleWrite("\a");
                break;
            }
            Line += static_cast<char>(Key);
            ConsoleWrite(EchoOf(Key));
        }
    }
}

}  // namespace orvex::platform

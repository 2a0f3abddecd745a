// demo-to-utf8: a demo help file in UTF-8 for installing, made with the viewers' own glyph table so
// that the installed copy reads as exactly the text of its code page 437 source.
//   demo-to-utf8 CODE_PAGE_437_FILE UTF8_FILE
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/Cp437.h"

int main(int ArgumentCount, char** Arguments) {
    if (ArgumentCount != 3) {
        std::cerr << "usage: demo-to-utf8 CODE_PAGE_437_FILE UTF8_FILE\n";
        return 2;
    }
    std::ifstream Input(Arguments[1], std::ios::binary);
    if (!Input) {
        std::cerr << "demo-to-utf8: " << Arguments[1] << " cannot be read\n";
        return 1;
    }
    const std::string Bytes(std::istreambuf_iterator<char>(Input), {});
    // Bytes below 128 are ASCII in both, line ends and the end-of-file mark included.
    std::string Utf8;
    for (const char Byte : Bytes) {
        const auto Code = static_cast<std::uint8_t>(Byte);
        if (Code < 0x80)
            Utf8 += Byte;
        else
            orvex::platform::AppendUtf8(Utf8, orvex::platform::Cp437Glyph(Code));
    }
    std::ofstream Output(Arguments[2], std::ios::binary | std::ios::trunc);
    Output << Utf8;
    Output.close();
    if (!Output) {
        std::cerr << "demo-to-utf8: " << Arguments[2] << " cannot be written\n";
        return 1;
    }
    return 0;
}

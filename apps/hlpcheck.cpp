// hlpcheck: checks help files for the ORVEX viewers by the viewers' own reading rules.
#include <cctype>
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "check/CheckCommand.h"

namespace {

// Help file text is printed as UTF-8 glyphs only where the locale's characters are UTF-8.
bool LocaleIsUtf8() {
    const char* Name = std::setlocale(LC_CTYPE, "");
    std::string Folded;
    for (const char* Byte = Name ? Name : ""; *Byte; ++Byte)
        if (*Byte != '-') Folded += static_cast<char>(std::tolower(static_cast<unsigned char>(*Byte)));
    return Folded.find("utf8") != std::string::npos;
}

}  // namespace

int main(int ArgumentCount, char** Arguments) {
    const std::vector<std::string> Given(Arguments + 1, Arguments + ArgumentCount);
    const orvex::CheckSetting Setting{ORVEX_VERSION, LocaleIsUtf8()};
    const int Status = orvex::RunCheckCommand(Given, Setting, std::cout, std::cerr);
    std::cout.flush();
    return std::cout ? Status : orvex::CheckFoundErrors;
}

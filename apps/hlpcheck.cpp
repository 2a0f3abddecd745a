// hlpcheck: checks help files for the ORVEX viewers by the viewers' own reading rules.
#include <clocale>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "check/CheckCommand.h"
#include "platform/GlyphTable.h"
#include "state/Version.h"

int main(int ArgumentCount, char** Arguments) try {
    const std::vector<std::string> Given(Arguments + 1, Arguments + ArgumentCount);
    // Help file text is printed as UTF-8 glyphs only where the locale's characters are UTF-8; the
    // system's reasons come in the locale's language.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    const orvex::CheckSetting Setting{ORVEX_VERSION, orvex::platform::LocaleTakesUtf8()};
    const int Status = orvex::RunCheckCommand(Given, Setting, std::cout, std::cerr);
    std::cout.flush();
    return std::cout ? Status : orvex::CheckFoundErrors;
} catch (const std::bad_alloc&) {
    std::cerr << "hlpcheck: out of memory\n";
    return orvex::CheckFoundErrors;
}

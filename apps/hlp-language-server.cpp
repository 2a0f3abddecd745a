// hlp-language-server: hlpcheck's findings and a help file's outline in any editor with a client
// of the Language Server Protocol.
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "lsp/ServerCommand.h"

int main(int ArgumentCount, char** Arguments) try {
    const std::vector<std::string> Given(Arguments + 1, Arguments + ArgumentCount);
    return orvex::RunServerCommand(Given, std::cout, std::cerr);
} catch (const std::bad_alloc&) {
    std::cerr << "hlp-language-server: out of memory\n";
    return 1;
}

// An author's command run with its standard output checked to the last byte.
#include "platform/AuthorCommand.h"

#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <iostream>
#include <new>
#include <streambuf>

#include "platform/DosFiles.h"
#include "platform/GlyphTable.h"

namespace orvex::platform {
namespace {

// Standard output in blocks; the first failure is kept with its error number, and nothing more is
// written after it.
class DescriptorOutput : public std::streambuf {
public:
    int Error = 0;

    DescriptorOutput() { setp(Buffer, Buffer + sizeof Buffer); }

    bool Flush() {
        const char* At = pbase();
        while (Error == 0 && At < pptr()) {
            const ssize_t Written = write(STDOUT_FILENO, At, static_cast<std::size_t>(pptr() - At));
            if (Written > 0) At += Written;
            else if (Written < 0 && errno != EINTR) Error = errno;
        }
        setp(Buffer, Buffer + sizeof Buffer);
        return Error == 0;
    }

protected:
    int_type overflow(int_type Character) override {
        if (!Flush()) return traits_type::eof();
        if (!traits_type::eq_int_type(Character, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(Character);
            pbump(1);
        }
        return traits_type::not_eof(Character);
    }
    int sync() override { return Flush() ? 0 : -1; }

private:
    char Buffer[1 << 16];
};

}  // namespace

int RunAuthorCommand(const AuthorCommand& Command, int ArgumentCount, char** Arguments, const AuthorCommandRun& Run) {
    try {
        const std::vector<std::string> Given(Arguments + 1, Arguments + ArgumentCount);
        // Help file text is printed as UTF-8 glyphs only where the locale's characters are UTF-8;
        // the system's reasons come in the locale's language.
        std::setlocale(LC_CTYPE, "");
        std::setlocale(LC_MESSAGES, "");
        static DescriptorOutput Output;
        std::ostream Out(&Output);
        const int Status = Run(Given, LocaleTakesUtf8(), Out, std::cerr);
        if (Output.Flush()) return Status;
        std::cerr << Command.Program << ": standard output: " << SystemReason(Output.Error) << '\n';
        return Command.OutputFailed;
    } catch (const std::bad_alloc&) {
        std::cerr << Command.Program << ": out of memory\n";
        return Command.OutOfMemory;
    }
}

}  // namespace orvex::platform

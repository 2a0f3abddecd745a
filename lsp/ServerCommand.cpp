// The server's options read, then the server run.
#include "lsp/ServerCommand.h"

#include <charconv>
#include <string_view>

#include "lsp/Server.h"
#include "state/Version.h"

namespace orvex {
namespace {

// --help prints this text to Out. Its exit statuses match RunServer's returns and
// ServerUsageError.
constexpr std::string_view Usage =
    "Usage: hlp-language-server [OPTION]...\n"
    "Check help files for the ORVEX viewers as they are edited: a language server that an editor\n"
    "starts and speaks to on standard input and output. It shows hlpcheck's findings, offers\n"
    "quick fixes, the outline of sections, folding, jumps from the menu and hovers.\n"
    "\n"
    "      --file-encoding=ENCODING  how the editor saves help files: utf-8 (the default) or\n"
    "                                cp437 (code page 437)\n"
    "      --max-message=BYTES       the largest message taken (default 64 MiB)\n"
    "      --max-documents=BYTES     the most that all open documents may hold (default 256 MiB)\n"
    "      --stdio                   standard input and output (the only channel; taken for\n"
    "                                editors that name it)\n"
    "      --help                    print this help and exit\n"
    "      --version                 print the version and exit\n"
    "\n"
    "Exit status: 0 after the editor's shutdown request, 1 when the input ends or the exit comes\n"
    "without one, 2 a usage error.\n";

int UsageError(std::ostream& Err, const std::string& Complaint) {
    Err << "hlp-language-server: " << Complaint << "\nTry 'hlp-language-server --help' for more information.\n";
    // The caller gets 2, the usage error's status named in Usage.
    return ServerUsageError;
}

bool ReadBytes(std::string_view Text, std::size_t& Value) {
    // from_chars reads decimal digits only, so a sign, a leading space, a suffix such as "64M" or
    // a number past size_t's range is refused. An empty value and 0 are refused too.
    const auto [Stop, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    return !Text.empty() && Error == std::errc{} && Stop == Text.data() + Text.size() && Value > 0;
}

}  // namespace

int RunServerCommand(const std::vector<std::string>& Arguments, std::ostream& Out, std::ostream& Err) {
    ServerState State;
    // Options are read in order, so a later --file-encoding wins, and an unknown option before
    // --help stops with a usage error first.
    for (const std::string& Argument : Arguments) {
        const std::string_view Given = Argument;
        if (Given == "--help") {
            Out << Usage;
            return 0;
        }
        if (Given == "--version") {
            Out << "hlp-language-server (ORVEX) " << ORVEX_VERSION << '\n';
            return 0;
        }
        // --stdio changes nothing, since standard input and output are the only channel.
        if (Given == "--stdio") continue;
        if (Given == "--file-encoding=utf-8") State.Saved = SavedEncoding::Utf8;
        else if (Given == "--file-encoding=cp437") State.Saved = SavedEncoding::Cp437;
        else if (Given.starts_with("--max-message=")) {
            // 14 is the length of "--max-message=", so "--max-message=" and "--max-message=0" are
            // both refused.
            if (!ReadBytes(Given.substr(14), State.Limits.MostMessageBytes))
                return UsageError(Err, "'" + Argument + "': not a number of bytes");
        } else if (Given.starts_with("--max-documents=")) {
            // 16 is the length of "--max-documents=".
            if (!ReadBytes(Given.substr(16), State.Limits.MostDocumentBytes))
                return UsageError(Err, "'" + Argument + "': not a number of bytes");
        } else {
            return UsageError(Err, "unknown option '" + Argument + "'");
        }
    }
    // Out is flushed before the server starts, since the server writes through the platform's
    // standard output rather than through Out.
    Out.flush();
    return RunServer(State);
}

}  // namespace orvex

// The general build's command line to the help file: whatever the command tail holds, the run
// ends in a defined way, the file name it settles on is at most 14 characters with no small
// letter, and the only files it can ever open are regular files of the directory it looks in:
// the help directory, unless the tail names another before a "/". A file just outside the help
// directory carries a marker that must never reach the screen when no directory is named.
//
// Input: the command tail (cut at 126 bytes, as DOS keeps it).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/DosFiles.h"
#include "platform/headless/HeadlessHost.h"
#include "shell/Viewer.h"
#include "state/BuildConfiguration.h"
#include "state/ViewerState.h"
#include "tests/fuzz/FuzzDirectory.h"
#include "textio/TextFiles.h"

namespace {

using namespace orvex;
namespace fs = std::filesystem;

constexpr std::size_t MaxTail = 126;
constexpr std::string_view OutsideMarker = "OUTSIDE OF THE HELP DIRECTORY";

void Check(bool Holds) {
    if (!Holds) std::abort();
}

std::string HelpFile(std::string_view DateLine) { return std::string(DateLine) + "\r\n2\r\n~\r\n 1 One\r\n~\r\nONE\r\n~\r\n"; }

// The help directory inside the process directory, with regular files of several spellings and
// entries under help file names that are no regular files; the marked file sits beside it.
struct Directories {
    fs::path Help;
    std::set<std::string> RegularEntries;
    Directories() {
        const fs::path& Root = fuzz::ProcessDirectory();
        Help = Root / "help";
        fs::create_directories(Help / "FOLDER.HLP");
        fuzz::WriteWholeFile(Root / "OUTSIDE.HLP", HelpFile(OutsideMarker));
        fuzz::WriteWholeFile(Root / "MAINHELP.HLP", HelpFile(OutsideMarker));
        for (std::string Entry : {"MAINHELP.HLP", "GUIDE.HLP", "guide.hlp", "Mixed.Hlp", "NOEXT", "TWO.X", "A B.HLP",
                                  "\x82\x90.HLP", "LONGNAME.HLP"}) {
            fuzz::WriteWholeFile(Help / Entry, HelpFile("inside " + Entry));
            RegularEntries.insert(Entry);
        }
        fs::create_symlink("LOOP.HLP", Help / "LOOP.HLP");
        fs::create_symlink("nowhere", Help / "DANGLING.HLP");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static const Directories Places;
    const std::string Tail(reinterpret_cast<const char*>(Data), std::min(Size, MaxTail));

    const platform::HeadlessResult Run =
        platform::RunHeadless([] { RunViewer(GeneralConfiguration); }, {.CommandTail = Tail, .Directory = Places.Help.string()});
    const int Status = Run.ExitStatus;
    Check(Status == platform::ExitQuit || Status == platform::ExitFatalFileError ||
          Status == platform::ExitRunTimeError || Status == platform::ExitInputEnded);
    const bool DirectoryNamed = !platform::Machine.ChosenDirectory.empty();
    Check(DirectoryNamed || Run.Console.find(OutsideMarker) == std::string::npos);

    // The usage screen may have come before a name was settled; the default is one too.
    const std::string& Name = State.HelpFileName;
    Check(Name.size() <= 14);
    for (char Byte : Name) Check(Byte < 'a' || Byte > 'z');
    DosName Parsed;
    if (ParseDosName(Name, Parsed)) {
        const auto Entry =
            platform::FindDosEntry(platform::LookupDirectory(), Parsed.DriveNamed, Parsed.Name, Parsed.Extension);
        Check(DirectoryNamed || !Entry || Places.RegularEntries.count(*Entry) == 1);
    }
    return 0;
}

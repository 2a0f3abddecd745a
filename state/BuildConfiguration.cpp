// The configurations of KOMBIX, PLIVANT and the general build ORVEX.
#include "state/BuildConfiguration.h"

#include "platform/PcScreen.h"
#include "state/Version.h"

namespace orvex {
namespace {

// The fields every build shares; each build below copies this one and changes only the fields of
// its own kind.
constexpr BuildConfiguration Common{
    .ProgramTitleName = "  ORVEX ",
    .EditionText = " MS-DOS/PC-DOS Extended Version  ",
    .VersionText = "4.02 [#8h89], ",
    .NoticeText = "(c) ORVEX developers 2026",
    .DedicatedFileName = "",
    .DedicatedProgramFile = "",
    .DedicatedCommand = "",
    .DefaultHelpFileName = "",
    .ScreenControlEnabled = true,
    .BellText = "\a",
    .ScreenLinesPerPage = 20,
    .PrinterLinesPerPage = 50,
};

// The four title pieces, of 8, 33, 14 and 25 characters, must add up to one screen row, so a
// change to the length of any piece fails the build.
static_assert(Common.ProgramTitleName.size() + Common.EditionText.size() + Common.VersionText.size() +
                      Common.NoticeText.size() ==
                  platform::ScreenColumns,
              "the title bar fills one screen row exactly");
// The version piece must begin with the build's ORVEX_VERSION and a space, so a new version number
// set in the build fails compilation until this text follows it.
static_assert(Common.VersionText.starts_with(ORVEX_VERSION " "),
              "the title bar names the version the build gives the programs (CMake's project version)");

// A dedicated build is bound to its file, program file and command; its default help file name
// stays empty, as the general build's fallback is not used.
constexpr BuildConfiguration Dedicated(std::string_view FileName, std::string_view ProgramFile,
                                       std::string_view Command) {
    BuildConfiguration Build = Common;
    Build.DedicatedFileName = FileName;
    Build.DedicatedProgramFile = ProgramFile;
    Build.DedicatedCommand = Command;
    return Build;
}

// The dedicated file name stays empty, which makes IsDedicated false, and MAINHELP.HLP is the file
// an empty command line gets.
constexpr BuildConfiguration General(bool ScreenControlEnabled) {
    BuildConfiguration Build = Common;
    Build.DefaultHelpFileName = "MAINHELP.HLP";
    Build.ScreenControlEnabled = ScreenControlEnabled;
    return Build;
}

}  // namespace

const BuildConfiguration KombixConfiguration = Dedicated("KOMBIX.HLP", "KOMBIX.EXE", "KOMBIX");
const BuildConfiguration PlivantConfiguration = Dedicated("PLIVANT.HLP", "PLIVANT.EXE", "PLIVANT");
const BuildConfiguration GeneralConfiguration = General(true);
// The same as the general build except that screen control is off.
const BuildConfiguration PlainConsoleConfiguration = General(false);

}  // namespace orvex

// The name check, on the viewers' own rules: the DOS name split and the directory lookup's match.
#include "check/HelpFileName.h"

#include "platform/DosFiles.h"
#include "textio/TextFiles.h"

namespace orvex {

std::optional<Finding> NameFinding(std::string_view Path) {
    if (Path == "-") return std::nullopt;
    const std::string_view Name = Path.substr(Path.rfind('/') + 1);  // npos + 1 is the whole path
    DosName Parsed;
    if (ParseDosName(Name, Parsed) && !Parsed.DriveNamed && Parsed.Extension == "HLP" &&
        platform::EntryHasDosName(Name, Parsed.Name, Parsed.Extension))
        return std::nullopt;
    return Finding{0, Severity::Warning,
                   "the viewers cannot open this file by its name: they look a help file up as NAME.HLP, "
                   "with a NAME of at most 8 characters and no further full stop (case does not matter)"};
}

}  // namespace orvex

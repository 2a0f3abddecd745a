// Whether hlpcheck and hlpexport warn that the viewers cannot open a file under its own name: the
// viewers look a help file up as NAME.HLP, NAME of eight characters at most, case not mattering.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "check/HelpFileName.h"

namespace orvex {
namespace {

TEST(HelpFileName, WarnsWhereTheViewersCannotLookTheFileUp) {
    const std::pair<const char*, bool> Cases[] = {
        {"GUIDE.HLP", true},
        {"guide.hlp", true},              // case does not matter
        {"Guide.Hlp", true},
        {"ABCDEFGH.HLP", true},           // eight characters
        {"docs.v2/dir/GUIDE.HLP", true},  // only the last part of a path is the name
        {"-", true},                      // standard input has no name to check
        {"coffeeguide.hlp", false},       // the viewers look up COFFEEGU.HLP
        {"ABCDEFGHI.HLP", false},
        {"GUIDE.TXT", false},             // they always look up .HLP
        {"GUIDE", false},
        {"GUIDE.HLPX", false},
        {"MY.GUIDE.HLP", false},          // a further full stop
        {".HLP", false},                  // no name before the extension
        {"A:B.HLP", false},               // a drive, or a colon out of place
        {"G*.HLP", false},
        {"dir/", false},
    };
    for (const auto& [Path, Opens] : Cases) {
        const auto Found = NameFinding(Path);
        EXPECT_EQ(!Found.has_value(), Opens) << Path;
        if (Found) {
            EXPECT_EQ(Found->Line, 0u) << Path;
            EXPECT_EQ(Found->Level, Severity::Warning) << Path;
        }
    }
}

}  // namespace
}  // namespace orvex

// What the checker finds, kept for its report in line order. A kind of warning that can come once a
// line (or once a character) is listed MostListedOfAKind times at most, and the rest are counted in
// one more finding, so that what a file can make the checker hold stays small.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvex {

enum class Severity { Error, Warning, Note };

// The change that mends a finding and leaves everything else the viewer shows as it was, for an
// editor to offer; None where every mend would change what the viewer shows.
enum class Mend {
    None,
    CountLine,          // the count line, at the finding's line, becomes MendedCount
    ClosingDelimiter,   // a delimiter line added after the file's last line
    PrintokInCapitals,  // the line's first seven characters become "PRINTOK"
};

struct Finding {
    std::uint64_t Line;  // 1 for the file's first line; 0 for the file as a whole
    Severity Level;
    std::string Message;  // may quote the file's own bytes, which the report shows as glyphs
    int Column = 0;       // 1 for the line's first character; 0 for the line as a whole
    Mend Fix = Mend::None;
    std::int64_t MendedCount = 0;  // the count line the file's sections need, for Mend::CountLine
};

constexpr int MostListedOfAKind = 100;

// The warnings that can repeat without end.
enum class Repeated {
    WideLine,
    ControlByte,
    ShownAsSquare,
    ByteOfNoCharacter,
    PrintokNotInCapitals,
    PermissionAfterTitle,
    OwnCharacter,
};
constexpr std::size_t RepeatedKinds = 7;

struct FindingList {
    std::vector<Finding> Kept;
    std::array<std::uint64_t, RepeatedKinds> Seen{};
    std::array<Finding, RepeatedKinds> FirstUnlisted{};
};

void Add(FindingList& List, Finding Found);
void Add(FindingList& List, Repeated Kind, Finding Found);

// The findings in line order (the file as a whole last), with one finding for each kind of
// warning past its limit: how many more there are, from the first that is not listed on.
std::vector<Finding> Listed(FindingList&& List);

}  // namespace orvex

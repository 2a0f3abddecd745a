// The checker's findings, each kind of repeated warning held to its limit.
#include "check/Findings.h"

#include <algorithm>

#include "platform/PcScreen.h"

namespace orvex {
namespace {

// Each repeated kind in the plural, as the count of those not listed names them.
std::string RepeatedName(Repeated Kind) {
    switch (Kind) {
    case Repeated::WideLine: return "lines wider than " + std::to_string(platform::ScreenColumns) + " columns";
    case Repeated::ControlByte: return "lines with bytes the screen acts on";
    case Repeated::ShownAsSquare: return "characters shown as a small square";
    case Repeated::ByteOfNoCharacter: return "bytes of no UTF-8 character";
    case Repeated::PrintokNotInCapitals: return "lines with \"PRINTOK\" not in capitals";
    case Repeated::PermissionAfterTitle: return "print permission lines after the title line";
    case Repeated::OwnCharacter: return "characters that only outputs in Unicode show";
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return "warnings like it";
}

}  // namespace

// Kinds that cannot repeat without end are kept without limit; Listed puts them in line order
// later.
void Add(FindingList& List, Finding Found) { List.Kept.push_back(std::move(Found)); }

void Add(FindingList& List, Repeated Kind, Finding Found) {
    const auto Index = static_cast<std::size_t>(Kind);
    // Every finding of the kind is counted. With 250 wide lines, the first 100 are kept, the 101st
    // is held for the summary, and the other 149 are only counted.
    const std::uint64_t Seen = ++List.Seen[Index];
    if (Seen <= MostListedOfAKind)
        List.Kept.push_back(std::move(Found));
    else if (Seen == MostListedOfAKind + 1)
        List.FirstUnlisted[Index] = std::move(Found);
}

std::vector<Finding> Listed(FindingList&& List) {
    for (std::size_t Index = 0; Index < RepeatedKinds; ++Index) {
        if (List.Seen[Index] <= MostListedOfAKind) continue;
        Finding More = std::move(List.FirstUnlisted[Index]);
        // The held finding keeps its line and column but now speaks for many lines, so it offers
        // no mend. 250 seen gives "and 150 more ...".
        More.Fix = Mend::None;
        More.Message = "and " + std::to_string(List.Seen[Index] - MostListedOfAKind) + " more " +
                       RepeatedName(static_cast<Repeated>(Index)) + " from here on, not listed one by one";
        List.Kept.push_back(std::move(More));
    }
    // The file as a whole (line 0) goes last.
    std::stable_sort(List.Kept.begin(), List.Kept.end(), [](const Finding& A, const Finding& B) {
        return (A.Line == 0 ? UINT64_MAX : A.Line) < (B.Line == 0 ? UINT64_MAX : B.Line);
    });
    return std::move(List.Kept);
}

}  // namespace orvex

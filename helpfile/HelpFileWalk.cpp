// The walk through a help file's parts.
#include "helpfile/HelpFileWalk.h"

namespace orvex {
namespace {

// Records the header's fault with a message built from the date line kept so far and the given
// count text; Promised, Held and Opened are left at 0. Once Fault is set, HeaderSettled is true,
// so PartOf stops passing lines here.
void Refuse(HelpFileWalk& Walk, FormatError Error, std::string_view CountText) {
    Walk.Fault = HeaderFault{Error, FormatErrorMessage(Error, {Walk.DateLine, CountText})};
}

// A header line: the date line (which must not begin with "~"), then the count line.
LinePart WalkHeaderLine(HelpFileWalk& Walk, std::string_view Line) {
    // Comment lines never reach this point, because PartOf filters them out first, so the first
    // header line counted is the first non-comment line.
    if (++Walk.HeaderLines == 1) {
        if (IsDelimiter(Line)) {
            Refuse(Walk, FormatError::DateLineIsDelimiter, {});
            // A delimiter line in the date line's place is refused but still opens the menu block,
            // so the block numbers of later lines stay right.
            ++Walk.Block;
            return LinePart::Delimiter;
        }
        Walk.DateLine = Line;
        return LinePart::DateLine;
    }
    // A "~" count line fails ReadCountLine with NotADigit, since "~" is not 1 to 9. It is refused,
    // and it is also counted below as the delimiter that opens the menu block.
    Walk.Count = ReadCountLine(Line);
    if (Walk.Count.Fault != CountLineFault::None)
        Refuse(Walk, CountLineError(Walk.Count.Fault, Line, Walk.DateLine), Line);
    if (IsDelimiter(Line)) {
        ++Walk.Block;
        return LinePart::Delimiter;
    }
    return LinePart::CountLine;
}

LinePart PartOf(HelpFileWalk& Walk, std::string_view Line) {
    if (IsComment(Line)) return LinePart::Comment;
    if (Walk.Block == PreambleBlock && !HeaderSettled(Walk)) return WalkHeaderLine(Walk, Line);
    if (IsDelimiter(Line)) {
        ++Walk.Block;
        return LinePart::Delimiter;
    }
    if (Walk.Block == MenuBlock) return LinePart::MenuText;
    if (Walk.Block > MenuBlock) return LinePart::SectionText;
    // Once the title line is met, every later preamble line is cover text, even another title
    // line.
    if (Walk.TitleMet) return LinePart::CoverText;
    if (!IsTitleLine(Line)) return LinePart::Preamble;
    Walk.TitleMet = true;
    return LinePart::TitleLine;
}

}  // namespace

// The part is stored in Walk.Part, so ReadingWalk and ReadHeader can tell where the line read last
// stands.
LinePart WalkLine(HelpFileWalk& Walk, std::string_view Line) { return Walk.Part = PartOf(Walk, Line); }

// The caller has already passed the delimiter line, so only the block and the part change; the
// header state and TitleMet are left untouched.
void WalkPastDelimiter(HelpFileWalk& Walk) {
    ++Walk.Block;
    Walk.Part = LinePart::Delimiter;
}

std::optional<FormatError> EndOfDataError(const HelpFileWalk& Walk, std::int64_t SoughtSection) {
    if (Walk.Block == PreambleBlock) {
        if (Walk.HeaderLines == 0) return FormatError::NoDateLine;
        // Example: a file that ends after its date line has Block -1 and HeaderLines 1, so it
        // gives NoCountLine. A file that ends in section 3 on the way to section 5 gives
        // SectionMissing.
        if (Walk.HeaderLines == 1) return FormatError::NoCountLine;
        return FormatError::NoFirstDelimiter;
    }
    if (Walk.Block == MenuBlock) return FormatError::NoSecondDelimiter;
    if (SoughtSection >= FirstSectionBlock) return FormatError::SectionMissing;
    return std::nullopt;
}

}  // namespace orvex

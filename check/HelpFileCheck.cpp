// The pass follows the viewer's walk through the file (HelpFileWalk): the header, the preamble up to
// the first delimiter line, the menu block up to the second, then the sections to the end of the
// data, checking each line where it stands. After the first error only the blocks are counted on,
// for what the count line would have to say.
#include "check/HelpFileCheck.h"

#include <optional>
#include <string_view>

#include "check/EncodingCheck.h"
#include "helpfile/FormatErrors.h"
#include "helpfile/HelpFileFormat.h"
#include "platform/PcScreen.h"
#include "textio/Text.h"

namespace orvex {
namespace {

const std::string WrapsOnTheScreen = "it wraps on the " + std::to_string(platform::ScreenColumns) + "-column screen";

// An error of the header, whose words get what only later lines can tell: a date line that begins
// with "~" is the first delimiter line when no count line follows it, and the header is missing
// altogether; the count line that the file's sections need.
struct HeaderError {
    std::size_t Finding;        // its place among the kept findings
    bool DateLineIsDelimiter;
    bool NextLineSeen = false;  // the next line that is no comment
    bool BothMissing = false;   // and it is no count line either
};

struct Checking {
    HelpFileLines& File;
    const PartKeeper& Keeper;
    HelpFileWalk Walk{};
    FindingList Findings{};
    EncodingStage Encoding = EncodingStage::Start;
    bool ErrorFound = false;             // the structure is checked no further
    std::optional<HeaderError> Header{};
    std::uint64_t CountNumber = 0;       // the count line
    std::uint64_t FirstPermission = 0;   // the preamble's first print permission line
    SectionOutline Open{};               // the block after the menu block that is being read
    std::uint64_t OpenFirstShown = 0;    // its first line that is shown
};

void Add(Checking& Check, std::uint64_t Line, Severity Level, std::string Message, int Column = 0) {
    orvex::Add(Check.Findings, {Line, Level, std::move(Message), Column});
}

void AddError(Checking& Check, std::uint64_t Line, std::string Message) {
    Add(Check, Line, Severity::Error, std::move(Message));
    Check.ErrorFound = true;
}


// The columns a line takes by the teletype's rules, on a row without end, and the bytes in it that
// the screen acts on instead of showing them: bells, backspaces, and carriage returns (a tab is
// laid out to its tab stop and is no surprise).
struct ShownLayout {
    int Width = 0;
    int Bells = 0, Backspaces = 0, Returns = 0;
    int FirstBell = 0, FirstBackspace = 0, FirstReturn = 0;  // columns, 1 for the first byte
};

ShownLayout LayoutOf(std::string_view Line) {
    ShownLayout Layout;
    int Column = 0;
    // A carriage return as the very last byte changes nothing on the screen.
    const std::size_t ActingReturns = !Line.empty() && Line.back() == '\r' ? Line.size() - 1 : Line.size();
    for (std::size_t At = 0; At < Line.size(); ++At) {
        const auto Byte = static_cast<std::uint8_t>(Line[At]);
        const int Position = static_cast<int>(At) + 1;
        if (Byte == '\a' && Layout.Bells++ == 0) Layout.FirstBell = Position;
        if (Byte == '\b' && Layout.Backspaces++ == 0) Layout.FirstBackspace = Position;
        if (Byte == '\r' && At < ActingReturns && Layout.Returns++ == 0) Layout.FirstReturn = Position;
        Column = platform::TeletypeColumn(Column, Byte);
        if (Column > Layout.Width) Layout.Width = Column;
    }
    return Layout;
}

void TellActingBytes(Checking& Check, int Count, int Column, std::string_view Byte, std::string_view Effect) {
    if (Count == 0) return;
    std::string Message = "a " + std::string(Byte) + " in the text: " + std::string(Effect);
    if (Count > 1) Message += " (" + std::to_string(Count) + " in this line)";
    orvex::Add(Check.Findings, Repeated::ControlByte, {Check.File.Number, Severity::Warning, std::move(Message), Column});
}

// A line the screen shows: too wide for it, or holding bytes it acts on. Before the date line
// stands the label of the start-up.
void CheckShownLine(Checking& Check, std::string_view Line, std::size_t Before = 0) {
    const ShownLayout Layout = LayoutOf(Line);
    const std::uint64_t Number = Check.File.Number;
    if (const int Width = static_cast<int>(Before) + Layout.Width; Width > platform::ScreenColumns) {
        const std::string Message =
            Before > 0 ? "the file date line takes " + std::to_string(Width) + " columns after \"" +
                             std::string(FileDateLabel) + "\": " + WrapsOnTheScreen
                       : "line is " + std::to_string(Width) + " columns wide: " + WrapsOnTheScreen;
        orvex::Add(Check.Findings, Repeated::WideLine, {Number, Severity::Warning, Message});
    }
    TellActingBytes(Check, Layout.Bells, Layout.FirstBell, "bell (Ctrl-G)",
                    "the screen rings the bell and shows no character");
    TellActingBytes(Check, Layout.Backspaces, Layout.FirstBackspace, "backspace (Ctrl-H)",
                    "the screen moves back one column, and the next character covers the one before");
    TellActingBytes(Check, Layout.Returns, Layout.FirstReturn, "carriage return (Ctrl-M)",
                    "the screen goes back to the start of the row, and what follows covers the line");
}

// The header's lines: the error of a refused header, the width of the date line, the note on a
// count too large for one key.
void CheckHeaderLine(Checking& Check, std::string_view Line) {
    if (Check.Walk.Fault) {
        Check.Header = HeaderError{Check.Findings.Kept.size(), Check.Walk.Fault->Error == FormatError::DateLineIsDelimiter};
        AddError(Check, Check.File.Number, Check.Walk.Fault->Message);
        return;
    }
    if (Check.Walk.Part == LinePart::DateLine) {
        CheckShownLine(Check, Line, FileDateLabel.size());
        return;
    }
    Check.CountNumber = Check.File.Number;
    if (const int Sections = SectionsOf(Check.Walk.Count.Value); Sections > OneKeySections)
        Add(Check, Check.CountNumber, Severity::Note,
            "the count line promises " + SectionsText(Sections) +
                ": the menu answer is typed as a line and ended with Enter, not a single key");
}

void CheckPreambleLine(Checking& Check, std::string_view Line) {
    const std::uint64_t Number = Check.File.Number;
    if (IsPrintPermission(Line)) {
        if (Check.FirstPermission == 0) Check.FirstPermission = Number;
        if (Check.Walk.Part == LinePart::CoverText)
            orvex::Add(Check.Findings, Repeated::PermissionAfterTitle,
                       {Number, Severity::Warning, "print permission line after the title line: it is printed as cover text"});
    } else if (UpperCase(Line.substr(0, PrintPermissionKeyword.size())) == PrintPermissionKeyword) {
        orvex::Add(Check.Findings, Repeated::PrintokNotInCapitals,
                   {Number, Severity::Warning, "\"PRINTOK\" counts only in capitals: this line does not allow printing",
                    0, Mend::PrintokInCapitals});
    } else if (Check.Walk.Part == LinePart::TitleLine && Line.size() > TitleKeyword.size() &&
               Line[TitleKeyword.size()] != ' ') {
        Add(Check, Number, Severity::Warning,
            "the title line's seventh character is not a blank: it is dropped all the same, and the title begins "
            "with the eighth");
    }
}

// A delimiter line: the block before it ends.
void CheckBlockEnd(Checking& Check) {
    const std::int64_t Closed = Check.Walk.Block - 1;
    if (Closed == PreambleBlock) {
        if (Check.FirstPermission != 0 && !Check.Walk.TitleMet)
            Add(Check, Check.FirstPermission, Severity::Warning,
                "PRINTOK without a title line: printed page headers show no title");
    } else if (Closed >= FirstSectionBlock && Check.Keeper.Section) {
        Check.Keeper.Section(Check.Open);
    }
    Check.Open = SectionOutline{Check.Walk.Block, Check.File.Number, 0, {}};
    Check.OpenFirstShown = 0;
}

void CheckSectionLine(Checking& Check, std::string_view Line) {
    if (Check.OpenFirstShown == 0) Check.OpenFirstShown = Check.File.Number;
    if (Check.Open.TextLine == 0 && !IsBlankLine(Line)) {
        Check.Open.TextLine = Check.File.Number;
        Check.Open.Text = Line;
    }
    CheckShownLine(Check, Line);
}

// The line just read, where the walk places it.
void CheckLine(Checking& Check) {
    const std::string_view Line = Check.File.Line;
    const LinePart Part = WalkLine(Check.Walk, Line);
    CheckLineEncoding(Check.Encoding, Check.File, Part != LinePart::Comment && Part != LinePart::Delimiter,
                      Check.Findings);
    if (Check.Header && Check.Header->DateLineIsDelimiter && !Check.Header->NextLineSeen && Part != LinePart::Comment) {
        Check.Header->NextLineSeen = true;
        Check.Header->BothMissing = ReadCountLine(Line).Fault != CountLineFault::None;
    }
    if (Check.ErrorFound) {
        if (Part == LinePart::Delimiter) Check.OpenFirstShown = 0;
        else if (Part == LinePart::SectionText && Check.OpenFirstShown == 0) Check.OpenFirstShown = Check.File.Number;
        return;
    }
    if (Check.Keeper.Line && Part != LinePart::Comment && Part != LinePart::Delimiter && Part != LinePart::CountLine &&
        Part != LinePart::Preamble)
        Check.Keeper.Line(Part, Check.Walk.Block, Line);
    switch (Part) {
    case LinePart::DateLine:
    case LinePart::CountLine: CheckHeaderLine(Check, Line); return;
    case LinePart::Preamble:
    case LinePart::TitleLine:
    case LinePart::CoverText: CheckPreambleLine(Check, Line); return;
    case LinePart::Delimiter:
        if (Check.Walk.Fault) CheckHeaderLine(Check, Line);
        else CheckBlockEnd(Check);
        return;
    case LinePart::MenuText: CheckShownLine(Check, Line); return;
    case LinePart::SectionText: CheckSectionLine(Check, Line); return;
    case LinePart::Comment: return;
    }
}

// The sections at the end of the data, held against the count line. A section that the count line
// promises and the file does not open ends the viewer when it is chosen: an error.
void CheckSectionsEnd(Checking& Check) {
    const std::int64_t Promised = SectionsOf(Check.Walk.Count.Value);
    const std::int64_t Opened = Check.Walk.Block;  // the last block opened; it has no closing delimiter
    const std::int64_t Closed = Opened - 1;
    std::int64_t Held = Closed;
    if (Check.OpenFirstShown != 0) {
        if (Promised <= Closed) {
            Add(Check, Check.OpenFirstShown, Severity::Warning,
                "text after the closing delimiter line of the last section: all sections on the screen show it as "
                "one more block");
        } else {
            // The delimiter line can be added only after a last line that has its line end: one
            // without it would be shown then.
            const HelpFileLines& File = Check.File;
            const bool Closable = File.Tail.empty() && File.End == DataEnd::PhysicalEnd;
            orvex::Add(Check.Findings, {EndLineNumber(File), Severity::Warning,
                                        "the last section (" + std::to_string(Opened) + ") has no closing delimiter line",
                                        0, Closable ? Mend::ClosingDelimiter : Mend::None});
            if (Check.Keeper.Section) Check.Keeper.Section(Check.Open);
            Held = Opened;
        }
    }
    if (Held == Promised) return;
    // The count line the file's sections need mends either finding.
    const auto AddMended = [&](Severity Level, std::string Message) {
        orvex::Add(Check.Findings, {Check.CountNumber, Level, std::move(Message), 0, Mend::CountLine, CountFor(Held)});
    };
    if (Promised <= Opened) {
        AddMended(Severity::Warning, SectionCountMessage(Promised, Held));
        return;
    }
    AddMended(Severity::Error,
              FormatErrorMessage(FormatError::SectionMissing,
                                 {.DateLine = {}, .CountLine = {}, .Promised = Promised, .Held = Held, .Opened = Opened}));
    Check.ErrorFound = true;
}

// The sections a file of these blocks holds (the last one unclosed, with text, too), and the count
// line they need, said after an error of the header.
std::string NeededCount(const Checking& Check) {
    const std::int64_t Opened = Check.Walk.Block;
    const std::int64_t Sections = Opened - 1 + (Check.OpenFirstShown != 0 ? 1 : 0);
    if (Sections == 0) return " (a file without sections needs the count line " + std::to_string(CountFor(0)) + ")";
    return " (the file's " + SectionsText(Sections) + (Sections == 1 ? " needs" : " need") + " the count line " +
           std::to_string(CountFor(Sections)) + ")";
}

// The header error's words, now that the whole file is known (ReadToTheEnd: its blocks were all counted).
void SettleHeaderError(Checking& Check, bool ReadToTheEnd) {
    if (!Check.Header) return;
    Finding& Found = Check.Findings.Kept[Check.Header->Finding];
    if (Check.Header->DateLineIsDelimiter) {
        if (Check.Header->NextLineSeen && !Check.Header->BothMissing) return;
        Found.Message = "no file date line and no count line: the first delimiter line stands where the date line belongs";
    }
    if (ReadToTheEnd && Check.Walk.Block >= FirstSectionBlock) Found.Message += NeededCount(Check);
}

// How the data ended, where it loses text.
void CheckDataEnd(Checking& Check) {
    const HelpFileLines& File = Check.File;
    if (File.LineTooLong) return;
    const std::uint64_t EndLine = EndLineNumber(File);
    if (!File.Tail.empty() && !IsComment(File.Tail))
        Add(Check, EndLine, Severity::Warning,
            File.End == DataEnd::Mark ? "the text before the Ctrl-Z has no line end: it is never shown"
                                      : "the last line has no line end: it is never shown");
    if (File.End == DataEnd::Mark && File.BytesAfterMark)
        Add(Check, EndLine, Severity::Warning, "a Ctrl-Z ends the data here: what follows it is never read");
}

}  // namespace

bool IsBlankLine(std::string_view Line) { return Line.find_first_not_of(" \t") == std::string_view::npos; }

std::vector<Finding> CheckHelpFile(HelpFileLines& File, const PartKeeper& Keeper) {
    Checking Check{.File = File, .Keeper = Keeper};
    LineRead Read;
    while ((Read = ReadNextLine(File)) == LineRead::Line) CheckLine(Check);
    if (Read == LineRead::Failed) {
        SettleHeaderError(Check, false);
        Add(Check, 0, Severity::Error, File.Failure);
        return Listed(std::move(Check.Findings));
    }
    SettleHeaderError(Check, !File.LineTooLong);
    if (!Check.ErrorFound) {
        if (File.LineTooLong)
            AddError(Check, EndLineNumber(File), LineTooLongMessage());
        else if (const auto Error = EndOfDataError(Check.Walk, 0))
            AddError(Check, EndLineNumber(File), FormatErrorMessage(*Error));
        else
            CheckSectionsEnd(Check);
    }
    CheckDataEnd(Check);
    EndEncodingCheck(Check.Encoding, File, Check.Findings);
    return Listed(std::move(Check.Findings));
}

}  // namespace orvex

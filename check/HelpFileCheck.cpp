// The checks walk the lines as the viewer reads them: the header, the preamble up to the first
// delimiter line, the menu block up to the second, then the sections to the end of the data.
#include "check/HelpFileCheck.h"

#include <algorithm>
#include <string_view>

#include "check/EncodingCheck.h"
#include "helpfile/FormatErrors.h"
#include "helpfile/HelpFileFormat.h"
#include "textio/Text.h"

namespace orvex {
namespace {

constexpr int ScreenColumns = 80;
constexpr std::string_view DatePrefix = "Text file date: ";

struct Walk {
    const HelpFileLines& File;
    HelpFileCheck Result;
    std::size_t Next = 0;  // index of the next line to read
};

void Add(Walk& Checking, int Line, Severity Level, std::string Message) {
    Checking.Result.Findings.push_back({Line, Level, std::move(Message)});
}

// The next line, or nullptr at the end of the data; Number is its line number.
const std::string* ReadLine(Walk& Checking, int& Number) {
    if (Checking.Next == Checking.File.Lines.size()) return nullptr;
    Number = static_cast<int>(Checking.Next) + 1;
    return &Checking.File.Lines[Checking.Next++];
}

const std::string* ReadNonComment(Walk& Checking, int& Number) {
    const std::string* Line;
    do Line = ReadLine(Checking, Number);
    while (Line && IsComment(*Line));
    return Line;
}

// The end of the data met where the viewer needs more: its format error, or the memory error
// of the line over the limit that stopped the reading.
void EndMet(Walk& Checking, FormatError Error) {
    Add(Checking, EndLineNumber(Checking.File), Severity::Error,
        Checking.File.LineTooLong ? LineTooLongMessage() : FormatErrorMessage(Error));
}

// The columns a line takes by the console rules: a tab goes on to the next multiple of 8, a
// backspace back one, a CR back to the start; a bell takes none.
int ScreenWidth(std::string_view Line) {
    int Column = 0;
    int Widest = 0;
    for (const char Byte : Line) {
        switch (Byte) {
        case '\a': break;
        case '\b': Column -= Column > 0 ? 1 : 0; break;
        case '\t': Column = Column / 8 * 8 + 8; break;
        case '\r': Column = 0; break;
        default: ++Column; break;
        }
        Widest = std::max(Widest, Column);
    }
    return Widest;
}

void CheckShownWidth(Walk& Checking, int Number, std::string_view Line) {
    if (const int Width = ScreenWidth(Line); Width > ScreenColumns)
        Add(Checking, Number, Severity::Warning,
            "line is " + std::to_string(Width) + " columns wide: it wraps on the 80-column screen");
}

std::string SectionsText(int Count) { return std::to_string(Count) + (Count == 1 ? " section" : " sections"); }

bool IsBlank(std::string_view Line) { return Line.find_first_not_of(" \t") == std::string_view::npos; }

// The header; false when the viewer stops in it. Count is the count line's value.
bool CheckHeader(Walk& Checking, int& CountNumber, int& Count) {
    int Number = 0;
    const std::string* Date = ReadNonComment(Checking, Number);
    if (!Date) {
        EndMet(Checking, FormatError::NoDateLine);
        return false;
    }
    if (IsDelimiter(*Date)) {
        Add(Checking, Number, Severity::Error, FormatErrorMessage(FormatError::DateLineIsDelimiter));
        return false;
    }
    Checking.Result.DateLine = Number;
    if (const int Width = static_cast<int>(DatePrefix.size()) + ScreenWidth(*Date); Width > ScreenColumns)
        Add(Checking, Number, Severity::Warning,
            "the file date line takes " + std::to_string(Width) +
                " columns after \"Text file date: \": it wraps on the 80-column screen");

    const std::string* CountText = ReadNonComment(Checking, CountNumber);
    if (!CountText) {
        EndMet(Checking, FormatError::NoCountLine);
        return false;
    }
    const CountLine Read = ReadCountLine(*CountText);
    if (Read.Fault != CountLineFault::None) {
        Add(Checking, CountNumber, Severity::Error, FormatErrorMessage(CountLineError(Read.Fault)));
        return false;
    }
    Count = Read.Value;
    if (SectionsOf(Count) > OneKeySections)
        Add(Checking, CountNumber, Severity::Note,
            "the count line promises " + SectionsText(SectionsOf(Count)) +
                ": the menu answer is typed as a line and ended with Enter, not a single key");
    return true;
}

// The preamble up to the first delimiter line; false when the file ends in it.
bool CheckPreamble(Walk& Checking) {
    int FirstPermission = 0;
    int TitleNumber = 0;
    int Number = 0;
    for (const std::string* Line = ReadLine(Checking, Number); Line; Line = ReadLine(Checking, Number)) {
        if (TitleNumber != 0 && !IsComment(*Line) && !IsDelimiter(*Line))
            Checking.Result.CoverLines.push_back(Number);
        if (IsDelimiter(*Line)) {
            if (FirstPermission != 0 && TitleNumber == 0)
                Add(Checking, FirstPermission, Severity::Warning,
                    "PRINTOK without a title line: printed page headers show no title");
            return true;
        }
        if (IsPrintPermission(*Line)) {
            if (FirstPermission == 0) FirstPermission = Number;
            if (TitleNumber != 0)
                Add(Checking, Number, Severity::Warning,
                    "print permission line after the title line: it is printed as cover text");
        } else if (UpperCase(std::string_view(*Line).substr(0, 7)) == "PRINTOK") {
            Add(Checking, Number, Severity::Warning,
                "\"PRINTOK\" counts only in capitals: this line does not allow printing");
        } else if (TitleNumber == 0 && IsTitleLine(*Line)) {
            TitleNumber = Number;
            Checking.Result.TitleLine = Number;
            if (Line->size() > 6 && (*Line)[6] != ' ')
                Add(Checking, Number, Severity::Warning,
                    "the title line's seventh character is not a blank: it is dropped all the same, "
                    "and the title begins with the eighth");
        }
    }
    EndMet(Checking, FormatError::NoFirstDelimiter);
    return false;
}

// The menu block up to the second delimiter line; false when the file ends in it.
bool CheckMenuBlock(Walk& Checking, int& SecondDelimiter) {
    for (const std::string* Line = ReadLine(Checking, SecondDelimiter); Line;
         Line = ReadLine(Checking, SecondDelimiter)) {
        if (IsDelimiter(*Line)) return true;
        if (IsComment(*Line)) continue;
        Checking.Result.MenuLines.push_back(SecondDelimiter);
        CheckShownWidth(Checking, SecondDelimiter, *Line);
    }
    EndMet(Checking, FormatError::NoSecondDelimiter);
    return false;
}

// The sections to the end of the data, held against the count line.
void CheckSections(Walk& Checking, int CountNumber, int Count, int SecondDelimiter) {
    auto& Sections = Checking.Result.Sections;
    SectionOutline Open{1, SecondDelimiter, 0, {}, {}};
    int Number = 0;
    for (const std::string* Line = ReadLine(Checking, Number); Line; Line = ReadLine(Checking, Number)) {
        if (IsDelimiter(*Line)) {
            Sections.push_back(std::move(Open));
            Open = SectionOutline{Open.Number + 1, Number, 0, {}, {}};
        } else if (!IsComment(*Line)) {
            Open.ShownLines.push_back(Number);
            if (Open.TextLine == 0 && !IsBlank(*Line)) {
                Open.TextLine = Number;
                Open.Text = *Line;
            }
            CheckShownWidth(Checking, Number, *Line);
        }
    }
    if (Checking.File.LineTooLong) {
        Add(Checking, EndLineNumber(Checking.File), Severity::Error, LineTooLongMessage());
        return;
    }
    const int Promised = SectionsOf(Count);
    const int Closed = static_cast<int>(Sections.size());
    int Held = Closed;
    if (!Open.ShownLines.empty()) {
        if (Promised <= Closed) {
            Add(Checking, Open.ShownLines.front(), Severity::Warning,
                "text after the closing delimiter line of the last section: all sections on the screen "
                "show it as one more block");
        } else {
            Add(Checking, EndLineNumber(Checking.File), Severity::Warning,
                "the last section (" + std::to_string(Open.Number) + ") has no closing delimiter line");
            Sections.push_back(std::move(Open));
            Held = Closed + 1;
        }
    }
    if (Held != Promised)
        Add(Checking, CountNumber, Severity::Warning,
            "the count line promises " + SectionsText(Promised) +
                " (it holds one more than their number), but the file holds " + std::to_string(Held));
}

// How the data ended, where it loses text.
void CheckDataEnd(Walk& Checking) {
    const HelpFileLines& File = Checking.File;
    if (File.LineTooLong) return;
    const int EndLine = EndLineNumber(File);
    if (!File.Tail.empty() && !IsComment(File.Tail))
        Add(Checking, EndLine, Severity::Warning,
            File.End == DataEnd::Mark ? "the text before the Ctrl-Z has no line end: it is never shown"
                                      : "the last line has no line end: it is never shown");
    if (File.End == DataEnd::Mark && File.BytesAfterMark)
        Add(Checking, EndLine, Severity::Warning, "a Ctrl-Z ends the data here: what follows it is never read");
}

}  // namespace

HelpFileCheck CheckHelpFile(const HelpFileLines& File) {
    Walk Checking{File, {}};
    int CountNumber = 0;
    int Count = 0;
    int SecondDelimiter = 0;
    if (CheckHeader(Checking, CountNumber, Count) && CheckPreamble(Checking) &&
        CheckMenuBlock(Checking, SecondDelimiter))
        CheckSections(Checking, CountNumber, Count, SecondDelimiter);
    CheckDataEnd(Checking);
    CheckEncoding(File, Checking.Result.Findings);
    std::stable_sort(Checking.Result.Findings.begin(), Checking.Result.Findings.end(),
                     [](const Finding& A, const Finding& B) { return A.Line < B.Line; });
    return std::move(Checking.Result);
}

}  // namespace orvex

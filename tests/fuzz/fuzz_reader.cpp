// The text file reader alone: the input is a file's bytes, read line by line to its end and
// compared with the reading rules worked out here the plain way (the data ends at the first
// Ctrl-Z; a file that its first block makes UTF-8 is converted to code page 437 in one piece;
// a line ends at LF, one CR before it is dropped, an unterminated last line is lost, a
// line over the text limit, ended or not, stops the program with the "OM" report). Every line also goes through
// the help file's line rules.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "helpfile/HelpFileFormat.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/fuzz/FuzzDirectory.h"
#include "textio/LineGathering.h"
#include "textio/Termination.h"
#include "textio/Text.h"
#include "textio/TextEncoding.h"
#include "textio/TextFiles.h"

namespace {

using namespace orvex;

constexpr std::size_t MaxFileBytes = 100000;
constexpr EndOfFileTarget AtEnd = 1;

void Check(bool Holds) {
    if (!Holds) std::abort();
}

struct Expected {
    std::vector<std::string> Lines;
    bool TooLong = false;  // the reading stops with "OM" after the lines
};

// The data as code page 437: a UTF-8 file's converted all at once, where the reader converts it
// line by line across its blocks.
std::string Converted(std::string_view Data) {
    const auto* Bytes = reinterpret_cast<const std::uint8_t*>(Data.data());
    const EncodingChoice Choice = ChooseEncoding(Bytes, std::min(Data.size(), LineBlockSize));
    if (Choice.Encoding != TextEncoding::Utf8) return std::string(Data);
    std::string Text(Data.substr(Choice.ByteOrderMark ? ByteOrderMarkSize : 0));
    std::size_t Held = 0;
    Text.resize(ConvertUtf8(reinterpret_cast<std::uint8_t*>(Text.data()), Text.size(), false, Held));
    return Text;
}

Expected ReadPlainly(std::string_view File) {
    Expected Result;
    const std::string Text = Converted(File.substr(0, File.find('\x1a')));
    std::string_view Data = Text;
    for (std::size_t LineFeed; (LineFeed = Data.find('\n')) != std::string_view::npos;) {
        std::string Line(Data.substr(0, LineFeed));
        Data.remove_prefix(LineFeed + 1);
        if (!Line.empty() && Line.back() == '\r') Line.pop_back();
        if (Line.size() > TextLimit) {
            Result.TooLong = true;
            break;
        }
        Result.Lines.push_back(std::move(Line));
    }
    // A line being gathered stops the reading once it cannot become a text any more (one CR
    // may still go), even when its LF never comes.
    if (!Result.TooLong && Data.size() > TextLimit + 1) Result.TooLong = true;
    return Result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Bytes(reinterpret_cast<const char*>(Data), std::min(Size, MaxFileBytes));
    fuzz::WriteWholeFile(fuzz::ProcessDirectory() / "READER.TXT", Bytes);
    const Expected Plain = ReadPlainly(Bytes);

    platform::StartHeadless({.Directory = fuzz::ProcessDirectory().string()});
    StartServices();
    SetEndOfFileTarget(1, AtEnd);
    std::vector<std::string> Lines;
    bool EndMet = false;
    int Status = -1;
    try {
        OpenFile("reader.txt", 1, CodeLocation::Unplaced);
        for (std::string Line;;) {
            ReadFileLine(1, Line, CodeLocation::Unplaced);
            // The line rules must take any line.
            (void)IsComment(Line);
            (void)IsPrintPermission(Line);
            if (IsTitleLine(Line)) (void)TitleOf(Line);
            (void)ReadCountLine(Line);
            Lines.push_back(Line);
        }
    } catch (const EndOfFileReached& End) {
        EndMet = End.FileNumber == 1 && End.Target == AtEnd;
    } catch (const platform::ProgramEnd& End) {
        Status = End.Status;
    }

    Check(Lines == Plain.Lines);
    if (Plain.TooLong) {
        Check(Status == platform::ExitRunTimeError);
        Check(platform::HeadlessSoFar().Console.find("ERROR OM AT IP ") != std::string::npos);
    } else {
        Check(EndMet);
        // The end stays in force.
        std::string Again = "left";
        try {
            ReadFileLine(1, Again, CodeLocation::Unplaced);
            Check(false);
        } catch (const EndOfFileReached&) {
            Check(Again.empty());
        }
    }
    ResetFileTable();
    return 0;
}

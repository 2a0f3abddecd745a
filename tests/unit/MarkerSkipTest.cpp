// Passing lines up to a delimiter line without gathering them must end exactly where reading
// line by line ends: at the same line, with the same run-time error for a line over the limit,
// and at the end of the file in the same cases. Each case is run both ways and compared, and
// the expected lines after the skip are given too, so that both ways cannot be wrong alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FilesTestDirectory.h"
#include "platform/headless/HeadlessHost.h"
#include "textio/LineGathering.h"
#include "textio/Termination.h"
#include "textio/Text.h"
#include "textio/TextFiles.h"

namespace orvex {
namespace {

using namespace std::string_literals;

constexpr auto Here = static_cast<CodeLocation>(0x0B12);
constexpr EndOfFileTarget Target = 5;

struct SkipOutcome {
    std::vector<std::string> LinesAfter;  // what ReadFileLine gives after the skip, to the end
    bool TargetReached = false;
    int Status = -1;
    std::string Console;                  // the run-time error report, if any
    bool operator==(const SkipOutcome&) const = default;
};

// Passes Markers delimiter lines, either with SkipPastMarkerLine or line by line, then reads
// the rest of the file line by line.
SkipOutcome SkipThenRead(const FilesTestDirectory& Dir, int Markers, bool LineByLine) {
    SkipOutcome Outcome;
    const platform::HeadlessResult Run = platform::RunHeadless(
        [&] {
            StartServices();
            SetEndOfFileTarget(1, Target);
            try {
                OpenFile("T.HLP", 1, Here);
                std::string Line;
                for (int Passed = 0; Passed < Markers;) {
                    if (!LineByLine) {
                        SkipPastMarkerLine(1, '~', Here);
                        ++Passed;
                        continue;
                    }
                    ReadFileLine(1, Line, Here);
                    if (!Line.empty() && Line.front() == '~') ++Passed;
                }
                for (;;) {
                    ReadFileLine(1, Line, Here);
                    Outcome.LinesAfter.push_back(Line);
                }
            } catch (const EndOfFileReached& Reached) {
                Outcome.TargetReached = Reached.Target == Target;
            }
        },
        {.Directory = Dir.Name()});
    Outcome.Status = Run.ExitStatus;
    Outcome.Console = Run.Console;
    return Outcome;
}

constexpr std::size_t Block = LineBlockSize;

// Short lines of every length class up to Size bytes, none beginning with "~".
std::string Filler(std::size_t Size) {
    std::string Bytes;
    for (int Count = 0; Bytes.size() < Size; ++Count) {
        std::string Line(static_cast<std::size_t>(Count % 83 + 1), static_cast<char>('a' + Count % 26));
        if (Count % 5 == 0) Line += "~inside";
        Bytes += Line + (Count % 2 ? "\n" : "\r\n");
    }
    Bytes.resize(Size);
    Bytes.back() = '\n';
    return Bytes;
}

struct SkipCase {
    const char* Name;
    std::string Bytes;
    int Markers;
    std::vector<std::string> LinesAfter;  // expected after the skip
    bool TargetReached;                   // the end of the file was reached (else an error report)
};

class MarkerSkip : public testing::TestWithParam<SkipCase> {};

TEST_P(MarkerSkip, EndsWhereReadingLineByLineEnds) {
    const auto& Case = GetParam();
    FilesTestDirectory Dir;
    Dir.Write("T.HLP", Case.Bytes);
    const SkipOutcome ByLines = SkipThenRead(Dir, Case.Markers, true);
    const SkipOutcome Skipped = SkipThenRead(Dir, Case.Markers, false);
    EXPECT_EQ(Skipped.LinesAfter, Case.LinesAfter);
    EXPECT_EQ(Skipped.TargetReached, Case.TargetReached);
    EXPECT_EQ(Skipped.Status, Case.TargetReached ? platform::ExitQuit : platform::ExitRunTimeError);
    EXPECT_EQ(Skipped, ByLines) << "console: " << Skipped.Console << " | " << ByLines.Console;
}

const std::string AtLimit(TextLimit, 'L');
const std::string OverLimit(TextLimit + 1, 'O');

// UTF-8: e-acute is two bytes read as one; its first line makes a file UTF-8.
const std::string Acute = "\xc3\xa9";
std::string Acutes(std::size_t Count) {
    std::string Bytes;
    for (std::size_t Made = 0; Made < Count; ++Made) Bytes += Acute;
    return Bytes;
}
std::string Utf8Filler(std::size_t Size) { return Acute + "\n" + Filler(Size - Acute.size() - 1); }

INSTANTIATE_TEST_SUITE_P(
    TextFiles, MarkerSkip,
    testing::Values(
        SkipCase{"FirstMarker", "a\n~\nb\n~ two\nc\n", 1, {"b", "~ two", "c"}, true},
        SkipCase{"SecondMarkerWithWords", "a\n~\nb\n~ two\r\nc\n", 2, {"c"}, true},
        SkipCase{"MarkerOnTheFirstLine", "~\nb\n", 1, {"b"}, true},
        SkipCase{"MarkersInARow", "~\n~\n~\nx\n", 3, {"x"}, true},
        SkipCase{"MarkerInsideALineDoesNotCount", "a~b\n ~\n~\nc\n", 1, {"c"}, true},
        SkipCase{"EmptyAndCrOnlyLinesPass", "\n\r\n\r\r\n~\r\nc\r\n", 1, {"c"}, true},
        SkipCase{"TooFewMarkersReachTheEnd", "a\n~\nb\n", 2, {}, true},
        SkipCase{"UnterminatedMarkerLineIsNoLine", "a\n~", 1, {}, true},
        SkipCase{"CtrlZBeforeTheMarker", "a\n\x1a~\nb\n", 1, {}, true},
        SkipCase{"CtrlZAfterTheMarker", "a\n~\nb\n\x1a" "c\n", 1, {"b"}, true},
        SkipCase{"EmptyFile", "", 1, {}, true},
        SkipCase{"LinesAtTheLimitPass", AtLimit + "\n" + AtLimit + "\r\n~\nc\n", 1, {"c"}, true},
        SkipCase{"LineOverTheLimitStops", "a\n" + OverLimit + "\n~\nc\n", 1, {}, false},
        SkipCase{"LineOverTheLimitWithCrStops", OverLimit + "\r\n~\nc\n", 1, {}, false},
        SkipCase{"MarkerLineOverTheLimitStops", "~" + AtLimit + "\n", 1, {}, false},
        SkipCase{"UnterminatedLineOverTheLimitStops", "a\n" + OverLimit + "x", 1, {}, false},
        SkipCase{"LineOverTheLimitAfterTheMarkerIsLeftToReading", "~\nb\n" + OverLimit + "\n", 1, {"b"}, false},
        SkipCase{"MarkerFirstInTheSecondBlock", Filler(Block) + "~\nnext\n", 1, {"next"}, true},
        SkipCase{"MarkerLineAcrossBlocks", Filler(Block - 1) + "~ x\nnext\n", 1, {"next"}, true},
        SkipCase{"MarkerLastInTheFirstBlock", Filler(Block - 2) + "~\nnext\n", 1, {"next"}, true},
        SkipCase{"CrLfAcrossBlocksBeforeTheMarker", Filler(Block - 3) + "ab\r\n~\nnext\n", 1, {"next"}, true},
        SkipCase{"LongLinesAcrossBlocks",
                 Filler(Block - 1000) + AtLimit + "\n" + Filler(Block) + "~\n" + AtLimit + "\n~\nlast\n", 2,
                 {"last"}, true},
        SkipCase{"LineOverTheLimitAcrossBlocksStops", Filler(Block - 1000) + OverLimit + "\n~\n", 1, {}, false},
        SkipCase{"MarkersInManyBlocks", Filler(3 * Block) + "~\n" + Filler(2 * Block) + "~\n" + Filler(Block) + "~\nend\n",
                 3, {"end"}, true},
        // In a UTF-8 file the limit holds for the line as converted, and a character cut by a
        // block's end is one byte whichever way the line is read.
        SkipCase{"Utf8MarkerAfterTheByteOrderMark", "\xef\xbb\xbf~\n" + Acute + "\n", 1, {"\x82"}, true},
        SkipCase{"Utf8LinesAtTheLimitPass", Acutes(TextLimit) + "\n~\n" + Acutes(TextLimit) + "\r\n~\nc\n", 2, {"c"}, true},
        SkipCase{"Utf8LineOverTheLimitStops", Acutes(TextLimit + 1) + "\n~\nc\n", 1, {}, false},
        SkipCase{"Utf8MarkerLineOverTheLimitStops", Acute + "\n~" + Acutes(TextLimit) + "\n", 1, {}, false},
        SkipCase{"Utf8CharacterCutInTheMarkerLine", Utf8Filler(Block - 2) + "~\xe2\x95\x90\nnext\n", 1, {"next"}, true},
        SkipCase{"Utf8CharacterCutAfterTheMarker", Utf8Filler(Block - 3) + "~\n\xe2\x95\x90\n", 1, {"\xcd"}, true},
        SkipCase{"Utf8LongLinesAcrossBlocks",
                 Utf8Filler(Block - 1001) + Acutes(TextLimit) + "\n" + Filler(Block) + "~\n" + Acutes(40) + "\n", 1,
                 {std::string(40, '\x82')}, true},
        // The tail's cut character stands for itself, two bytes, which puts the tail over the limit.
        SkipCase{"Utf8CutCharacterInTheTailCounts", Acute + "\n~\n" + Acutes(TextLimit) + "\xe2\x95", 1, {}, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace orvex

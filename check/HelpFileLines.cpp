// Reading a help file for the checker through the viewer's own line gathering.
#include "check/HelpFileLines.h"

namespace orvex {

int EndLineNumber(const HelpFileLines& File) {
    const bool InsideALine = File.LineTooLong || !File.Tail.empty() || File.End == DataEnd::Mark;
    const int Number = static_cast<int>(File.Lines.size()) + (InsideALine ? 1 : 0);
    return Number > 0 ? Number : 1;
}

bool ReadHelpFileLines(std::istream& In, HelpFileLines& File) {
    File = HelpFileLines{};
    LineBlocks Blocks;
    if (!AllocateLineBlock(Blocks)) return false;
    std::vector<CharacterNote> LineNotes;
    Blocks.Notes = &LineNotes;
    std::string Line;
    for (;;) {
        switch (GatherLine(Blocks, Line)) {
        case LineStep::Complete:
            File.Lines.push_back(std::move(Line));
            Line.clear();
            for (const CharacterNote& Note : LineNotes)
                File.Notes.push_back({static_cast<int>(File.Lines.size()), Note});
            LineNotes.clear();
            continue;
        case LineStep::TooLong:
            File.LineTooLong = true;
            return true;
        case LineStep::NoMemory:
            return false;
        case LineStep::NeedBlock:
            break;
        }
        if (Blocks.End != DataEnd::NotYet) break;
        In.read(reinterpret_cast<char*>(Blocks.Block.get()), static_cast<std::streamsize>(LineBlockSize));
        if (In.bad()) return false;
        const auto Count = static_cast<std::size_t>(In.gcount());
        const bool More = TakeBlock(Blocks, Count);
        File.Encoding = Blocks.Encoding;
        if (!More) break;
        if (Blocks.End == DataEnd::Mark)
            File.BytesAfterMark = Blocks.MarkOffset + 1 < Blocks.ReadOffset + Count ||
                                  In.peek() != std::istream::traits_type::eof();
    }
    File.End = Blocks.End;
    File.Tail = std::move(Line);
    return true;
}

}  // namespace orvex

// Writes a help file of a given size for the benchmarks: a header, a printable preamble, a menu
// of one screenful and up to 30,000 sections of short and long lines with accented words, empty
// and comment lines, a few lines of box-drawn tables and a few lines wider than the screen. The
// text is code page 437, or with --utf8 the same text in UTF-8 (each line holds the same
// characters, so the file is a little larger). The same arguments always give the same bytes.
//
//   orvex_helpgen [--utf8] SIZE FILE [SECTIONS]    SIZE: bytes, or a number with K, M or G (1M, 64M, 1G)
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "check/PrintableText.h"

namespace {

constexpr long DefaultSections = 30000;
constexpr long MostSections = 32766;  // the count line holds one more, and it must fit 16 bits
constexpr std::size_t FlushSize = 1 << 20;

constexpr std::string_view Words[] = {
    "the",     "menu",    "section", "printer", "screen",  "press",  "key",     "file",
    "line",    "page",    "text",    "number",  "type",    "enter",  "output",  "pause",
    "quit",    "all",     "one",     "of",      "to",      "and",    "a",       "is",
    "shown",   "written", "help",    "reader",  "author",  "column", "title",   "cover",
    "header",  "format",  "comment", "program", "command", "name",   "current", "directory",
    "answer",  "choose",  "between", "before",  "after",   "every",  "first",   "last",
    // In code page 437: cafe, naive, resume with their accents, Grosse, uber, senor, deja.
    "caf\x82", "na\x8bve", "r\x82sum\x82", "Gr\x94\xe1" "e", "\x81" "ber", "se\xa4or", "d\x82j\x85",
};

// A small fast generator; the fixed seed makes every run write the same file.
struct Random {
    std::uint64_t State = 0x9E3779B97F4A7C15ull;
    std::uint32_t Next() {
        State ^= State << 13;
        State ^= State >> 7;
        State ^= State << 17;
        return static_cast<std::uint32_t>(State >> 16);
    }
    std::uint32_t Below(std::uint32_t Limit) { return Next() % Limit; }
};

struct Writer {
    std::FILE* File = nullptr;
    bool Utf8 = false;          // the lines go out in UTF-8
    std::string Pending;
    std::uint64_t Written = 0;  // bytes handed out so far in code page 437, pending ones included
    bool Failed = false;

    void Line(std::string_view Text) {
        Pending.append(Utf8 ? orvex::ShownText(Text, true) : std::string(Text));  // no tab to blank
        Pending.append("\r\n");
        Written += Text.size() + 2;
        if (Pending.size() >= FlushSize) Flush();
    }
    void Flush() {
        if (!Pending.empty() && std::fwrite(Pending.data(), 1, Pending.size(), File) != Pending.size()) Failed = true;
        Pending.clear();
    }
};

// Words up to about Length columns; the words start with a letter, so the line is a text line.
std::string TextLine(Random& Dice, std::size_t Length) {
    std::string Line;
    while (Line.size() < Length) {
        if (!Line.empty()) Line += ' ';
        Line += Words[Dice.Below(std::size(Words))];
    }
    return Line;
}

// One line of section text, of the mix a help file holds.
std::string SectionLine(Random& Dice) {
    const std::uint32_t Kind = Dice.Below(1000);
    if (Kind < 60) return {};                                                  // empty
    if (Kind < 130) return "; " + TextLine(Dice, 10 + Dice.Below(40));         // comment
    if (Kind < 135) return TextLine(Dice, 81 + Dice.Below(120));               // wider than the screen
    if (Kind < 140) return "  \xc3" + std::string(50, '\xc4') + "\xb4";          // a table's rule
    if (Kind < 150) {                                                          // a table's row
        std::string Row = TextLine(Dice, 10 + Dice.Below(30));
        Row.resize(48, ' ');
        return "  \xb3 " + Row + " \xb3";
    }
    if (Kind < 560) return "  " + TextLine(Dice, 50 + Dice.Below(28));         // long
    return TextLine(Dice, 2 + Dice.Below(30));                                 // short
}

void WriteHeader(Writer& Out, long Sections) {
    Out.Line("; A generated help file for the ORVEX benchmarks.");
    Out.Line("; Lines that begin with a semicolon are never shown.");
    Out.Line("Generated 01/01/90");
    Out.Line(std::to_string(Sections + 1));
    Out.Line("PRINTOK");
    Out.Line("TITLE: BENCHMARK HELP FILE");
    Out.Line("A generated file of " + std::to_string(Sections) + " sections.");
    Out.Line("~");
    // The menu fills one screenful whatever the number of sections.
    Out.Line("            BENCHMARK HELP FILE");
    Out.Line("");
    const long Groups = Sections < 14 ? Sections : 14;
    for (long Group = 0; Group < Groups; ++Group) {
        const long First = Group * Sections / Groups + 1;
        const long Last = (Group + 1) * Sections / Groups;
        Out.Line("      " + std::to_string(First) + " to " + std::to_string(Last) + "  Chapter " +
                 std::to_string(Group + 1));
    }
    Out.Line("");
    Out.Line("      A  All sections       Q  Quit");
    Out.Line("~");
}

bool ParseCount(std::string_view Text, std::uint64_t& Value) {
    const char* End = Text.data() + Text.size();
    const auto [Stop, Error] = std::from_chars(Text.data(), End, Value);
    if (Error != std::errc{} || Stop == Text.data()) return false;
    std::string_view Unit(Stop, static_cast<std::size_t>(End - Stop));
    if (Unit.empty()) return true;
    if (Unit.size() != 1) return false;
    const int Shift = Unit[0] == 'K' || Unit[0] == 'k' ? 10 : Unit[0] == 'M' || Unit[0] == 'm' ? 20
                    : Unit[0] == 'G' || Unit[0] == 'g' ? 30 : -1;
    if (Shift < 0 || Value > (std::uint64_t{1} << (63 - Shift))) return false;
    Value <<= Shift;
    return true;
}

int Usage() {
    std::fputs("usage: orvex_helpgen [--utf8] SIZE FILE [SECTIONS]\n"
               "  --utf8    the same text in UTF-8 rather than code page 437\n"
               "  SIZE      bytes, or a number with K, M or G (1M, 64M, 256M, 1G), of the code page 437 text\n"
               "  SECTIONS  1 to 32766, default 30000\n",
               stderr);
    return 2;
}

}  // namespace

int main(int ArgumentCount, char** Arguments) {
    const bool Utf8 = ArgumentCount > 1 && std::string_view(Arguments[1]) == "--utf8";
    if (Utf8) {
        --ArgumentCount;
        ++Arguments;
    }
    if (ArgumentCount < 3 || ArgumentCount > 4) return Usage();
    std::uint64_t Size = 0;
    std::uint64_t Sections = DefaultSections;
    if (!ParseCount(Arguments[1], Size)) return Usage();
    if (ArgumentCount == 4 && (!ParseCount(Arguments[3], Sections) || Sections < 1 || Sections > MostSections))
        return Usage();

    Writer Out;
    Out.Utf8 = Utf8;
    Out.File = std::fopen(Arguments[2], "wb");
    if (!Out.File) {
        std::fprintf(stderr, "orvex_helpgen: cannot write %s: %s\n", Arguments[2], std::strerror(errno));
        return 1;
    }
    Out.Pending.reserve(FlushSize + 4096);
    Random Dice;
    WriteHeader(Out, static_cast<long>(Sections));

    // Each section takes an equal share of what is left, so the file ends close to the size.
    const std::uint64_t Body = Size > Out.Written ? Size - Out.Written : 0;
    for (std::uint64_t Section = 1; Section <= Sections; ++Section) {
        // Every seventh section ends with a worded delimiter line.
        const std::string Closing = Section % 7 == 0 ? "~ end of section " + std::to_string(Section) : "~";
        const std::uint64_t Share = Body / Sections;
        const std::uint64_t Goal = Out.Written + (Share > Closing.size() + 2 ? Share - Closing.size() - 2 : 0);
        Out.Line("SECTION " + std::to_string(Section));
        while (Out.Written < Goal) {
            std::string Line = SectionLine(Dice);
            if (Out.Written + Line.size() + 2 > Goal) Line.resize(Goal - Out.Written >= 2 ? Goal - Out.Written - 2 : 0);
            Out.Line(Line);
        }
        Out.Line(Closing);
    }
    Out.Flush();
    if (std::fclose(Out.File) != 0) Out.Failed = true;
    if (Out.Failed) {
        std::fprintf(stderr, "orvex_helpgen: writing %s failed\n", Arguments[2]);
        return 1;
    }
    return 0;
}

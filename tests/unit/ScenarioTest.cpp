// Whole-program scenarios on the headless host, kept as data in tests/scenarios/*.test.
//
// A script is a list of action lines and query lines; blank lines and lines starting with "#"
// are skipped. Texts in double quotes take the escapes \" \\ \r \n \t \a \b \f \e and \xHH.
// In the lines up to "END" (a file, a screen, a printer stream) a range keeps long runs short:
//   TEXT{A..B}MORE           the lines for the numbers A to B, each written with as many digits
//                            as A is ("D{01..42}" is D01 to D42, "LINE {1..50}" LINE 1 to 50)
//   TEXT{*N}                 the line TEXT N times ("{*14}" alone is 14 empty lines)
//
//   FILE NAME [noeol]        the lines up to "END" form the help file NAME (LF line ends; the
//   ...                      lines themselves may hold \xHH escapes; noeol: no line end after
//   END                      the last line); NAME may be quoted ("my guide.hlp", "\x82.hlp"),
//                            and a NAME holding "/" also makes its folder ("SUB/X.HLP")
//   AT WAIT n FILE NAME ...  the same, written when the program waits for a key the n-th time
//   AT WAIT n REMOVE NAME    the file removed at that wait
//   KEYS "text" <PgDn> ...   keys given one per key wait: each byte of a text is a key; <Name>
//                            is a key without a character (Up Down Left Right Home End PgUp
//                            PgDn Ins Del F1..F12) or Enter, Esc, Backspace
//   KEY AT POLL n "Q"        a key typed ahead when the program tests for a key the n-th time
//   RUN KOMBIX|PLIVANT|ORVEX|PLAIN ["command tail"]
//   ?row N = "text"          row N, trailing blanks dropped; ?row A..B: each of the rows A to B
//   ?cursor = R,C
//   ?attr N = reverse|normal A..B
//   ?screen                  the rows, up to "END" (rows not given must be blank)
//   ?printer                 the printer stream as lines, up to "END"; each line stands for its
//                            text and CR LF; a last line "\c" means the stream ends without CR LF
//   ?printer = "bytes"
//   ?console contains "bytes"
//   ?report = XX             the console ends with the run-time error report of code XX: CR LF
//                            "ERROR XX AT IP ", four hexadecimal digits (0-9, A-F) and "H"
//   ?bells = N
//   ?waits = N               the times the program waited for a key
//   ?keys left = N           N scripted keys were never given: the run ended before them. A run
//                            that leaves keys unused fails unless the script says so with this
//   ?exit = N
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/headless/HeadlessHost.h"
#include "shell/Viewer.h"
#include "state/BuildConfiguration.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::string> NamedKeys{
    {"Up", {'\0', 72}},  {"Down", {'\0', 80}}, {"Left", {'\0', 75}}, {"Right", {'\0', 77}},
    {"Home", {'\0', 71}}, {"End", {'\0', 79}}, {"PgUp", {'\0', 73}}, {"PgDn", {'\0', 81}},
    {"Ins", {'\0', 82}},  {"Del", {'\0', 83}}, {"F1", {'\0', 59}},   {"F2", {'\0', 60}},
    {"F3", {'\0', 61}},   {"F4", {'\0', 62}},  {"F5", {'\0', 63}},   {"F6", {'\0', 64}},
    {"F7", {'\0', 65}},   {"F8", {'\0', 66}},  {"F9", {'\0', 67}},   {"F10", {'\0', 68}},
    {"F11", {'\0', static_cast<char>(133)}},   {"F12", {'\0', static_cast<char>(134)}},
    {"Enter", "\r"},      {"Esc", "\x1b"},     {"Backspace", "\b"},
};

std::string Unescape(std::string_view Text) {
    std::string Bytes;
    for (std::size_t At = 0; At < Text.size(); ++At) {
        if (Text[At] != '\\' || At + 1 == Text.size()) {
            Bytes += Text[At];
            continue;
        }
        switch (const char Escape = Text[++At]) {
        case 'r': Bytes += '\r'; break;
        case 'n': Bytes += '\n'; break;
        case 't': Bytes += '\t'; break;
        case 'a': Bytes += '\a'; break;
        case 'b': Bytes += '\b'; break;
        case 'f': Bytes += '\f'; break;
        case 'e': Bytes += '\x1b'; break;
        case 'x':
            Bytes += static_cast<char>(std::stoi(std::string(Text.substr(At + 1, 2)), nullptr, 16));
            At += 2;
            break;
        default: Bytes += Escape;
        }
    }
    return Bytes;
}

// The quoted texts and <Name> tokens of a line, in order.
std::vector<std::string> Tokens(std::string_view Line) {
    std::vector<std::string> Found;
    for (std::size_t At = 0; At < Line.size(); ++At) {
        if (Line[At] == '"') {
            std::size_t End = At + 1;
            while (End < Line.size() && Line[End] != '"') End += Line[End] == '\\' ? 2 : 1;
            Found.push_back(Unescape(Line.substr(At + 1, End - At - 1)));
            At = End;
        } else if (Line[At] == '<') {
            const auto End = Line.find('>', At);
            const auto Key = NamedKeys.find(std::string(Line.substr(At + 1, End - At - 1)));
            if (Key == NamedKeys.end()) throw std::runtime_error("unknown key " + std::string(Line.substr(At)));
            Found.push_back("<" + Key->second);
            At = End;
        }
    }
    return Found;
}

// The file name that the remaining words of a FILE, AT or REMOVE line begin with (a bare word,
// or a quoted text with escapes), and whether "noeol" follows it.
std::pair<std::string, bool> NameAndOption(std::istringstream& Words) {
    std::string Rest;
    std::getline(Words >> std::ws, Rest);
    if (Rest.starts_with('"'))
        return {Tokens(Rest).at(0), Rest.substr(Rest.rfind('"') + 1).find("noeol") != std::string::npos};
    std::istringstream Parts(Rest);
    std::string Name, Option;
    Parts >> Name >> Option;
    return {Name, Option == "noeol"};
}

// A block line with its range written out: "TEXT{*N}" is N lines of TEXT, and "{A..B}" in a line
// stands for the numbers A to B in turn, as wide as A is written.
std::vector<std::string> Expanded(const std::string& Line) {
    static const std::regex Repeat(R"(^(.*)\{\*([0-9]+)\}$)");
    static const std::regex Numbers(R"(\{([0-9]+)\.\.([0-9]+)\})");
    std::smatch Found;
    if (std::regex_match(Line, Found, Repeat)) return std::vector<std::string>(std::stoul(Found[2]), Found[1]);
    if (!std::regex_search(Line, Found, Numbers)) return {Line};
    std::vector<std::string> Lines;
    const int Width = static_cast<int>(Found[1].length());
    for (int Number = std::stoi(Found[1]); Number <= std::stoi(Found[2]); ++Number) {
        std::string Digits = std::to_string(Number);
        if (static_cast<int>(Digits.size()) < Width) Digits.insert(0, Width - Digits.size(), '0');
        Lines.push_back(Found.prefix().str() + Digits + Found.suffix().str());
    }
    return Lines;
}

// The rows a query names: "N" or "A..B".
std::pair<int, int> RowRange(const std::string& Rows) {
    const auto Dots = Rows.find("..");
    if (Dots == std::string::npos) return {std::stoi(Rows), std::stoi(Rows)};
    return {std::stoi(Rows.substr(0, Dots)), std::stoi(Rows.substr(Dots + 2))};
}

std::string TrimmedRow(int Row) {
    std::string Text = platform::ScreenRowText(Row);
    return Text.substr(0, Text.find_last_not_of(' ') + 1);
}

// A printable form of bytes for failure messages.
std::string Shown(std::string_view Bytes) {
    std::string Text;
    for (unsigned char Byte : Bytes) {
        if (Byte == '\n') Text += "\\n\n";
        else if (Byte == '\r') Text += "\\r";
        else if (Byte < 32 || Byte >= 127) {
            char Code[8];
            std::snprintf(Code, sizeof Code, "\\x%02X", Byte);
            Text += Code;
        } else Text += static_cast<char>(Byte);
    }
    return Text;
}

const BuildConfiguration& ProgramNamed(const std::string& Name) {
    if (Name == "KOMBIX") return KombixConfiguration;
    if (Name == "PLIVANT") return PlivantConfiguration;
    if (Name == "ORVEX") return GeneralConfiguration;
    if (Name == "PLAIN") return PlainConsoleConfiguration;
    throw std::runtime_error("unknown program " + Name);
}

struct PendingFileChange {
    int Wait;
    std::string Name;
    std::optional<std::string> Contents;  // nothing: remove the file
};

class Scenario : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        Directory = fs::path(testing::TempDir()) / ("orvex-scenario-" + std::to_string(::getpid()));
        fs::remove_all(Directory);
        fs::create_directories(Directory);
    }
    void TearDown() override { fs::remove_all(Directory); }

    // Reads lines up to "END", their ranges written out.
    std::vector<std::string> Block(std::istream& Script, int& LineNumber) {
        std::vector<std::string> Lines;
        for (std::string Line; std::getline(Script, Line);) {
            ++LineNumber;
            if (Line == "END") return Lines;
            for (std::string& Each : Expanded(Line)) Lines.push_back(std::move(Each));
        }
        throw std::runtime_error("a block without END");
    }

    std::string FileContents(const std::vector<std::string>& Lines, bool NoEndOfLast) {
        std::string Contents;
        for (const auto& Line : Lines) Contents += Unescape(Line) + "\n";
        if (NoEndOfLast && !Contents.empty()) Contents.pop_back();
        return Contents;
    }

    void WriteFile(const std::string& Name, const std::string& Contents) {
        fs::create_directories((Directory / Name).parent_path());
        std::ofstream(Directory / Name, std::ios::binary) << Contents;
    }

    // The keys the last run left unused must be what the script expected.
    void ExpectKeysUsed() {
        if (!Result.KeysLeft.empty() && !KeysLeftExpected)
            ADD_FAILURE() << "the run of line " << RunLine << " left " << Result.KeysLeft.size()
                          << " scripted keys unused: drop them, or say ?keys left = " << Result.KeysLeft.size();
        KeysLeftExpected = true;
    }

    void Run(const std::string& Line, int LineNumber) {
        ExpectKeysUsed();
        RunLine = LineNumber;
        KeysLeftExpected = false;
        std::istringstream Words(Line);
        std::string Verb, Program;
        Words >> Verb >> Program;
        const auto Quoted = Tokens(Line);
        const BuildConfiguration& Configuration = ProgramNamed(Program);
        Setup.CommandTail = Quoted.empty() ? "" : Quoted.front();
        Setup.Directory = Directory.string();
        Setup.OnWait = [this](int Wait) {
            for (const auto& Change : Changes)
                if (Change.Wait == Wait) {
                    if (Change.Contents)
                        WriteFile(Change.Name, *Change.Contents);
                    else
                        fs::remove(Directory / Change.Name);
                }
        };
        Result = platform::RunHeadless([&Configuration] { RunViewer(Configuration); }, std::exchange(Setup, {}));
        Changes.clear();
    }

    fs::path Directory;
    std::vector<PendingFileChange> Changes;
    platform::HeadlessSetup Setup;    // the keys scripted for the next run
    platform::HeadlessResult Result;  // what the last run did
    int RunLine = 0;                  // the script line of the last run
    bool KeysLeftExpected = true;     // the script said how many keys the last run left
};

TEST_P(Scenario, Holds) {
    const fs::path Path = fs::path(ORVEX_SOURCE_DIR) / "tests" / "scenarios" / GetParam();
    std::ifstream Script(Path);
    ASSERT_TRUE(Script) << Path;
    int LineNumber = 0;
    for (std::string Line; std::getline(Script, Line);) {
        ++LineNumber;
        SCOPED_TRACE(GetParam() + ":" + std::to_string(LineNumber) + ": " + Line);
        if (Line.empty() || Line.front() == '#') continue;
        std::istringstream Words(Line);
        std::string Verb;
        Words >> Verb;
        if (Verb == "FILE") {
            const auto [Name, NoEndOfLast] = NameAndOption(Words);
            WriteFile(Name, FileContents(Block(Script, LineNumber), NoEndOfLast));
        } else if (Verb == "AT") {
            std::string Wait, Action;
            int Number = 0;
            Words >> Wait >> Number >> Action;
            const auto [Name, NoEndOfLast] = NameAndOption(Words);
            if (Action == "FILE")
                Changes.push_back({Number, Name, FileContents(Block(Script, LineNumber), NoEndOfLast)});
            else
                Changes.push_back({Number, Name, std::nullopt});
        } else if (Verb == "KEYS") {
            for (const auto& Token : Tokens(Line)) {
                if (Token.front() == '<')
                    platform::ScriptKey(Setup, Token.substr(1));
                else
                    platform::ScriptKeys(Setup, Token);
            }
        } else if (Verb == "KEY") {
            std::string At, Poll;
            int Number = 0;
            Words >> At >> Poll >> Number;
            const auto Key = Tokens(Line).front();
            platform::ScriptKeyAtPoll(Setup, Key.front() == '<' ? Key.substr(1) : Key, Number);
        } else if (Verb == "RUN") {
            Run(Line, LineNumber);
        } else if (Verb == "?row") {
            std::string Rows;
            Words >> Rows;
            const auto [First, Last] = RowRange(Rows);
            for (int Row = First; Row <= Last; ++Row)
                EXPECT_EQ(Shown(TrimmedRow(Row)), Shown(Tokens(Line).at(0))) << "row " << Row;
        } else if (Verb == "?cursor") {
            std::string Equals, Position;
            Words >> Equals >> Position;
            const auto Comma = Position.find(',');
            EXPECT_EQ(platform::Machine.Screen.CursorRow, std::stoi(Position.substr(0, Comma)));
            EXPECT_EQ(platform::Machine.Screen.CursorColumn, std::stoi(Position.substr(Comma + 1)));
        } else if (Verb == "?attr") {
            int Row = 0;
            std::string Equals, Kind, Range;
            Words >> Row >> Equals >> Kind >> Range;
            const int First = std::stoi(Range.substr(0, Range.find('.')));
            const int Last = std::stoi(Range.substr(Range.rfind('.') + 1));
            const std::uint8_t Attribute = Kind == "reverse" ? platform::ReverseAttribute : platform::NormalAttribute;
            for (int Column = First; Column <= Last; ++Column)
                EXPECT_EQ(platform::CellAt(platform::Machine.Screen, Row, Column).Attribute, Attribute)
                    << "column " << Column;
        } else if (Verb == "?screen") {
            const auto Rows = Block(Script, LineNumber);
            for (int Row = 0; Row < platform::ScreenRows; ++Row)
                EXPECT_EQ(Shown(TrimmedRow(Row)),
                          Shown(Row < static_cast<int>(Rows.size()) ? Unescape(Rows[Row]) : ""))
                    << "row " << Row;
        } else if (Verb == "?printer") {
            std::string Expected;
            if (Line.find('=') != std::string::npos) {
                Expected = Tokens(Line).at(0);
            } else {
                for (const auto& Printed : Block(Script, LineNumber)) {
                    if (Printed == "\\c") {
                        Expected.resize(Expected.size() - 2);
                        break;
                    }
                    Expected += Unescape(Printed) + "\r\n";
                }
            }
            EXPECT_EQ(Shown(Result.Printer), Shown(Expected));
        } else if (Verb == "?console") {
            const auto Wanted = Tokens(Line).at(0);
            EXPECT_NE(Result.Console.find(Wanted), std::string::npos) << Shown(Wanted);
        } else if (Verb == "?report") {
            std::string Equals, Code;
            Words >> Equals >> Code;
            const std::string Start = "\r\nERROR " + Code + " AT IP ";
            const std::string& Console = Result.Console;
            const bool Ends = Console.size() >= Start.size() + 5 &&
                              Console.compare(Console.size() - Start.size() - 5, Start.size(), Start) == 0 &&
                              Console.back() == 'H' &&
                              std::all_of(Console.end() - 5, Console.end() - 1, [](char Digit) {
                                  return (Digit >= '0' && Digit <= '9') || (Digit >= 'A' && Digit <= 'F');
                              });
            EXPECT_TRUE(Ends) << Shown(Console.substr(Console.size() - std::min<std::size_t>(Console.size(), 40)));
        } else if (Verb == "?bells") {
            std::string Equals;
            int Bells = 0;
            Words >> Equals >> Bells;
            EXPECT_EQ(Result.Bells, Bells);
        } else if (Verb == "?waits") {
            std::string Equals;
            int Waits = 0;
            Words >> Equals >> Waits;
            EXPECT_EQ(Result.Waits, Waits);
        } else if (Verb == "?keys") {
            std::string Left, Equals;
            std::size_t Count = 0;
            Words >> Left >> Equals >> Count;
            EXPECT_EQ(Result.KeysLeft.size(), Count);
            KeysLeftExpected = true;
        } else if (Verb == "?exit") {
            std::string Equals;
            int Status = 0;
            Words >> Equals >> Status;
            EXPECT_EQ(Result.ExitStatus, Status);
        } else {
            FAIL() << "unknown line";
        }
    }
    ExpectKeysUsed();
    EXPECT_TRUE(Setup.Script.empty()) << Setup.Script.size() << " keys scripted after the last RUN";
}

std::vector<std::string> ScenarioFiles() {
    std::vector<std::string> Names;
    for (const auto& Entry : fs::directory_iterator(fs::path(ORVEX_SOURCE_DIR) / "tests" / "scenarios"))
        if (Entry.path().extension() == ".test") Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
}

INSTANTIATE_TEST_SUITE_P(Scripts, Scenario, testing::ValuesIn(ScenarioFiles()), [](const auto& Info) {
    std::string Name = Info.param.substr(0, Info.param.size() - 5);
    for (char& Character : Name)
        if (!std::isalnum(static_cast<unsigned char>(Character))) Character = '_';
    return Name;
});

}  // namespace
}  // namespace orvex

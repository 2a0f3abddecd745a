// The help file exporter: what each part of a file becomes in the plain text (which shows the
// parts the check's walk finds), the web page's escaping, anchors, outline and glyphs, and the
// command's options, refusals and exit statuses.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CheckedBytes.h"
#include "FilesTestDirectory.h"
#include "check/HelpFileCheck.h"
#include "check/PrintableText.h"
#include "export/ExportCommand.h"
#include "export/ExportedHelpFile.h"
#include "export/HtmlPage.h"
#include "export/PlainText.h"

namespace orvex {
namespace {

using namespace std::string_literals;

ExportedHelpFile ContentsOf(const std::string& Bytes, const std::string& Name = "dir/GUIDE.HLP") {
    ExportGathering Gathering;
    for (const Finding& Found : CheckBytes(Bytes, GatherExportedParts(Gathering, Name)))
        EXPECT_NE(Found.Level, Severity::Error) << Found.Message;
    return Gathering.Contents;
}

struct TextCase {
    const char* Name;
    std::string Bytes;
    std::string Text;
};

class PlainTextParts : public testing::TestWithParam<TextCase> {};

TEST_P(PlainTextParts, FollowTheViewersReading) {
    EXPECT_EQ(PlainTextDocument(ContentsOf(GetParam().Bytes)), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    HelpFileExport, PlainTextParts,
    testing::Values(
        // Comment lines are left out everywhere; blank lines are kept; CR LF reads as LF.
        TextCase{"EveryPart",
                 "; remark\r\nRev 1\r\n; remark\r\n3\r\nPRINTOK\r\nhidden before the title\r\nTITLE: GUIDE\r\n"
                 "; remark\r\ncover one\r\n\r\nPRINTOK is cover text after the title\r\nTITLE: so is a second title\r\n"
                 "~ the rest of a delimiter line is never shown\r\n    1  One\r\n; remark\r\n\r\n    2  Two\r\n~\r\n"
                 "\r\nONE\r\n; remark\r\n  indented; not a remark\r\n\r\n~\r\nTWO\r\n~\r\n; closing remarks\r\n",
                 "GUIDE\nText file date: Rev 1\ncover one\n\nPRINTOK is cover text after the title\n"
                 "TITLE: so is a second title\n\f\n    1  One\n\n    2  Two\n"
                 "\f\n\nONE\n  indented; not a remark\n\n\f\nTWO\n"},
        // Without a title line there is neither title nor cover text.
        TextCase{"NoTitleLine", "Rev 1\n2\nPRINTOK\nnot cover text\n~\nmenu\n~\none\n~\n",
                 "Text file date: Rev 1\n\f\nmenu\n\f\none\n"},
        TextCase{"EmptyTitleAndEmptySection", "Rev 1\n3\nTITLE:\n~\nmenu\n~\n~\ntwo\n~\n",
                 "\nText file date: Rev 1\n\f\nmenu\n\f\n\f\ntwo\n"},
        TextCase{"MenuBlockAndNoSections", "Rev 1\n1\nTITLE: T\n~\nmenu\n~\n", "T\nText file date: Rev 1\n\f\nmenu\n"},
        // An unclosed last section the count line promises is a section; its lost tail is not.
        TextCase{"UnclosedLastSection", "Rev 1\n3\n~\nm\n~\none\n~\ntwo\nlost tail",
                 "Text file date: Rev 1\n\f\nm\n\f\none\n\f\ntwo\n"},
        // Text after the last closing delimiter is no section; nothing after a Ctrl-Z is read.
        TextCase{"TextAfterTheLastSection", "Rev 1\n2\n~\nm\n~\none\n~\nstray\n",
                 "Text file date: Rev 1\n\f\nm\n\f\none\n"},
        TextCase{"CtrlZEndsTheData", "Rev 1\n3\n~\nm\n~\none\n~\n\x1atwo\n~\n",
                 "Text file date: Rev 1\n\f\nm\n\f\none\n"},
        // Every byte is its glyph, a form feed in the text too; a tab goes on to the next multiple
        // of 8 columns.
        TextCase{"GlyphsAndTabs", "R\x82v \x1b[0m\n2\nTITLE: \xc9\xcd\xbb\n\x0c\x01\x7f\xff.\n~\na\tb\tc\n~\n\t\x00\xb0\n~\n"s,
                 "\u2554\u2550\u2557\nText file date: R\u00e9v \u2190[0m\n\u2640\u263a\u2302\u00a0.\n\f\n"
                 "a       b       c\n\f\n         \u2591\n"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Every byte value a line can hold: all but the line feed and the end-of-file mark.
std::string AllBytes() {
    std::string Bytes;
    for (int Byte = 0; Byte < 256; ++Byte)
        if (Byte != '\n' && Byte != 0x1A) Bytes += static_cast<char>(Byte);
    return Bytes;
}

// Help file bytes in every part the page shows: markup, entities, every byte value.
std::string Hostile() {
    return "<i>Rev</i> &amp;\n4\nTITLE: <script>alert(1)</script>\n</pre><b>cover</b>\n~\n<!-- menu -->\n~\n"
           "\n</pre><script>alert(2)</script>\n" + AllBytes() + "\n~\n<a href=\"#x\">two</a>\n~\n" +
           "  \t \n  <p>three</p>  \n~\n";
}

TEST(HelpFileExport, PageEscapesEveryByteOfTheFile) {
    const std::string Page = HtmlPage(ContentsOf(Hostile()));
    // The page's only elements are its own.
    const std::set<std::string> Own = {"!DOCTYPE", "html", "head", "meta", "title", "style", "body", "header", "h1",
                                       "p", "pre", "section", "h2", "nav", "ol", "li", "a", "span", "main"};
    const std::regex Tag("</?([!A-Za-z][A-Za-z0-9]*)");
    for (auto Found = std::sregex_iterator(Page.begin(), Page.end(), Tag); Found != std::sregex_iterator(); ++Found)
        EXPECT_TRUE(Own.contains((*Found)[1].str())) << (*Found)[0].str();
    for (const char* Shown : {"<title>&lt;script&gt;alert(1)&lt;/script&gt;</title>",
                              "<h1>&lt;script&gt;alert(1)&lt;/script&gt;</h1>", "Text file date: &lt;i&gt;Rev&lt;/i&gt; &amp;amp;",
                              "<pre class=\"cover\">\n&lt;/pre&gt;&lt;b&gt;cover&lt;/b&gt;\n</pre>",
                              "<pre class=\"menu\">\n&lt;!-- menu --&gt;\n</pre>",
                              "<pre>\n\n&lt;/pre&gt;&lt;script&gt;alert(2)&lt;/script&gt;\n",
                              "&lt;a href=&quot;#x&quot;&gt;two&lt;/a&gt;"})
        EXPECT_NE(Page.find(Shown), std::string::npos) << Shown;
    // No control character reaches the page but its own line ends.
    for (const char Byte : Page) EXPECT_TRUE(Byte == '\n' || (static_cast<unsigned char>(Byte) >= 0x20 && Byte != 0x7F));
    // The bytes in glyphs: each byte's glyph, markup characters escaped.
    std::string Glyphs = GlyphLine(AllBytes());
    for (const auto& [Raw, Escaped] : {std::pair{"&"s, "&amp;"s}, {"<"s, "&lt;"s}, {">"s, "&gt;"s}, {"\""s, "&quot;"s}})
        for (auto At = Glyphs.find(Raw); At != std::string::npos; At = Glyphs.find(Raw, At + Escaped.size()))
            Glyphs.replace(At, 1, Escaped);
    EXPECT_NE(Page.find(Glyphs), std::string::npos);
}

// Each section has its anchor, and the outline links to it with its number and first line that
// is not blank.
TEST(HelpFileExport, PageOutlineLinksEachSection) {
    const std::string Page = HtmlPage(ContentsOf(Hostile()));
    EXPECT_NE(Page.find("<li><a href=\"#section-1\"><span class=\"number\">1</span> <span>&lt;/pre&gt;&lt;script&gt;"
                        "alert(2)&lt;/script&gt;</span></a></li>\n"
                        "<li><a href=\"#section-2\"><span class=\"number\">2</span> <span>&lt;a href=&quot;#x&quot;&gt;"
                        "two&lt;/a&gt;</span></a></li>\n"
                        "<li><a href=\"#section-3\"><span class=\"number\">3</span> <span>&lt;p&gt;three&lt;/p&gt;"
                        "</span></a></li>\n</ol>"),
              std::string::npos);
    for (const char* Anchor : {"section-1", "section-2", "section-3"})
        EXPECT_NE(Page.find("<section id=\""s + Anchor + "\""), std::string::npos) << Anchor;
    // Without sections there is nothing to outline.
    const std::string Bare = HtmlPage(ContentsOf("Rev 1\n1\n~\nmenu\n~\n"));
    EXPECT_EQ(Bare.find("<nav"), std::string::npos);
    EXPECT_EQ(Bare.find("<main>\n</main>"), Bare.find("<main>"));
}

// A page always has a title: the file's, or its name where the title is missing or blank.
TEST(HelpFileExport, PageTitleFallsBackToTheFileName) {
    const std::pair<std::string, std::string> Cases[] = {
        {"Rev 1\n2\nTITLE:  Guide \n~\nm\n~\ns\n~\n", "Guide"},
        {"Rev 1\n2\nTITLE:   \n~\nm\n~\ns\n~\n", "GUIDE.HLP"},
        {"Rev 1\n2\n~\nm\n~\ns\n~\n", "GUIDE.HLP"},
    };
    for (const auto& [Bytes, Title] : Cases)
        EXPECT_NE(HtmlPage(ContentsOf(Bytes)).find("<title>" + Title + "</title>"), std::string::npos) << Bytes;
    EXPECT_EQ(PageTitle(ContentsOf("Rev 1\n2\n~\nm\n~\ns\n~\n", "G\x1b<.HLP")), "G\\x1B<.HLP");
}

std::string Slurp(const std::filesystem::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), {}};
}

// The command over files in a directory; "@" in arguments and expected output stands for it.
struct CommandCase {
    const char* Name;
    std::vector<std::string> Arguments;
    int Status;
    std::string Out;  // "<html>" or "<text>": the document of GOOD.HLP in that format
    std::string Err;
    std::string Written = "";  // what OUT.txt holds afterwards
};

class ExportCommand : public testing::TestWithParam<CommandCase> {};

std::string Placed(std::string Text, const std::string& Directory) {
    for (std::size_t At = Text.find('@'); At != std::string::npos; At = Text.find('@', At + Directory.size()))
        Text.replace(At, 1, Directory);
    return Text;
}

const std::string Good = "Rev 1\n2\nTITLE: Good\n~\nmenu\n~\none\n~\n";

TEST_P(ExportCommand, WritesOrRefusesWithItsStatus) {
    const auto& Case = GetParam();
    FilesTestDirectory Dir;
    Dir.Write("GOOD.HLP", Good);
    Dir.Write("WARN.HLP", "Rev 1\n3\n~\nmenu\n~\none\n~\n");
    Dir.Write("BAD.HLP", "Rev 1\n2\n~\nmenu\n");
    Dir.Write("good guide.hlp", Good);
    std::vector<std::string> Arguments;
    for (const auto& Argument : Case.Arguments) Arguments.push_back(Placed(Argument, Dir.Name()));
    std::ostringstream Out;
    std::ostringstream Err;
    EXPECT_EQ(RunExportCommand(Arguments, ExportSetting{"9.9"}, Out, Err), Case.Status);
    const ExportedHelpFile Contents = ContentsOf(Good, Dir.Name() + "/GOOD.HLP");
    const auto Document = [&](const std::string& Expected) {
        return Expected == "<html>" ? HtmlPage(Contents) : Expected == "<text>" ? PlainTextDocument(Contents) : Expected;
    };
    EXPECT_EQ(Out.str(), Document(Case.Out));
    EXPECT_EQ(Err.str(), Placed(Case.Err, Dir.Name()));
    const auto Written = Dir.Path / "OUT.txt";
    EXPECT_EQ(std::filesystem::exists(Written) ? Slurp(Written) : "", Document(Case.Written));
}

const std::string Promise2 =
    "@/WARN.HLP:2: warning: the count line promises 2 sections (it holds one more than their number), but the file "
    "holds 1\n";
const std::string TryHelp = "Try 'hlpexport --help' for more information.\n";

INSTANTIATE_TEST_SUITE_P(
    HelpFileExport, ExportCommand,
    testing::Values(
        CommandCase{"HtmlByDefault", {"@/GOOD.HLP"}, 0, "<html>", ""},
        CommandCase{"Text", {"--format", "text", "@/GOOD.HLP"}, 0, "<text>", ""},
        CommandCase{"FormatJoined", {"--format=text", "@/GOOD.HLP"}, 0, "<text>", ""},
        CommandCase{"ShortFormatJoined", {"-ftext", "-fhtml", "@/GOOD.HLP"}, 0, "<html>", ""},
        CommandCase{"OutputFile", {"-o", "@/OUT.txt", "-f", "text", "@/GOOD.HLP"}, 0, "", "", "<text>"},
        CommandCase{"OutputJoined", {"--output=@/OUT.txt", "@/GOOD.HLP"}, 0, "", "", "<html>"},
        CommandCase{"DashIsStandardOutput", {"-o", "-", "@/GOOD.HLP"}, 0, "<html>", ""},
        // A name the viewers cannot look up is told; the file is written all the same.
        CommandCase{"NameTheViewersCannotOpen", {"-o", "@/OUT.txt", "-ftext", "@/good guide.hlp"}, 0, "",
                    "@/good guide.hlp: warning: the viewers cannot open this file by its name: they look a help file "
                    "up as NAME.HLP, with a NAME of at most 8 characters and no further full stop (case does not "
                    "matter)\n",
                    "<text>"},
        // Warnings are told as hlpcheck tells them; the file is written all the same.
        CommandCase{"WarningsOnStandardError", {"-o", "@/OUT.txt", "-f", "text", "@/WARN.HLP"}, 0, "", Promise2,
                    "Text file date: Rev 1\n\f\nmenu\n\f\none\n"},
        // A file the viewer refuses is refused with hlpcheck's findings, and nothing is written.
        CommandCase{"FormatErrorRefused", {"-o", "@/OUT.txt", "@/BAD.HLP"}, 1, "",
                    "@/BAD.HLP:4: error: no second delimiter line: the file ends in the menu block\n"},
        CommandCase{"MissingFile", {"@/NONE.HLP"}, 1, "", "@/NONE.HLP: error: cannot be opened: No such file or directory\n"},
        CommandCase{"Directory", {"@"}, 1, "", "@: error: not a regular file: a directory\n"},
        CommandCase{"OutputCannotBeWritten", {"-o", "@/NODIR/OUT.txt", "@/GOOD.HLP"}, 4, "",
                    "hlpexport: @/NODIR/OUT.txt: cannot be written: No such file or directory\n"},
        CommandCase{"OutputIsTheHelpFile", {"-o", "@/./GOOD.HLP", "@/GOOD.HLP"}, 4, "",
                    "hlpexport: @/./GOOD.HLP: cannot be written: the help file being exported\n"},
        CommandCase{"NoFile", {"-f", "text"}, 2, "", "hlpexport: no help file named\n" + TryHelp},
        CommandCase{"TwoFiles", {"@/GOOD.HLP", "@/WARN.HLP"}, 2, "", "hlpexport: one help file at a time\n" + TryHelp},
        CommandCase{"UnknownFormat", {"--format=pdf", "@/GOOD.HLP"}, 2, "",
                    "hlpexport: unknown format 'pdf': html or text\n" + TryHelp},
        CommandCase{"OptionWithoutValue", {"@/GOOD.HLP", "-o"}, 2, "", "hlpexport: option '-o' needs a value\n" + TryHelp},
        CommandCase{"UnknownOption", {"--list", "@/GOOD.HLP"}, 2, "", "hlpexport: unknown option '--list'\n" + TryHelp},
        CommandCase{"ControlBytesOfAnOptionAreEscaped", {"-\x1b[2J"}, 2, "",
                    "hlpexport: unknown option '-\\x1B[2J'\n" + TryHelp},
        CommandCase{"Version", {"--version", "@/BAD.HLP"}, 0, "hlpexport (ORVEX) 9.9\n", ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The command writes the document as the file goes by, reading it again for each part of the page;
// it is the same document as the parts held whole make: for the demo files, the hostile one and
// a section whose first line shows only a glyph of the blank's look (the NUL byte).
TEST(HelpFileExport, WrittenAsTheFileGoesByAsWhenHeldWhole) {
    std::vector<std::pair<std::string, std::string>> Files = {
        {"HOSTILE.HLP", Hostile()}, {"NUL.HLP", "Rev 1\n3\n~\nm\n~\n\n"s + '\0' + "\nnext\n~\n \t\n~\n"}};
    for (const auto& Entry : std::filesystem::directory_iterator(std::filesystem::path(ORVEX_SOURCE_DIR) / "examples"))
        if (Entry.path().extension() == ".HLP") Files.emplace_back(Entry.path().filename().string(), Slurp(Entry.path()));
    for (const auto& [Name, Bytes] : Files) {
        FilesTestDirectory Dir;
        Dir.Write(Name, Bytes);
        const std::string Help = (Dir.Path / Name).string();
        const ExportedHelpFile Contents = ContentsOf(Bytes, Help);
        for (const bool Text : {false, true}) {
            std::ostringstream Out;
            std::ostringstream Err;
            EXPECT_EQ(RunExportCommand({Text ? "-ftext" : "-fhtml", Help}, ExportSetting{"9.9"}, Out, Err), 0) << Name;
            EXPECT_EQ(Out.str(), Text ? PlainTextDocument(Contents) : HtmlPage(Contents)) << Name << (Text ? " text" : " html");
        }
    }
}

// The page claims the language it is told, and none otherwise: an empty lang says "unknown".
TEST(HelpFileExport, PageLanguageOnlyAsGiven) {
    FilesTestDirectory Dir;
    Dir.Write("GOOD.HLP", Good);
    const std::string Help = (Dir.Path / "GOOD.HLP").string();
    const std::pair<std::vector<std::string>, std::string> Given[] = {
        {{Help}, "<html lang=\"\">"},
        {{"--lang", "fr", Help}, "<html lang=\"fr\">"},
        {{"--lang=de-CH", Help}, "<html lang=\"de-CH\">"},
    };
    for (const auto& [Arguments, Start] : Given) {
        std::ostringstream Out;
        std::ostringstream Err;
        EXPECT_EQ(RunExportCommand(Arguments, ExportSetting{"9.9"}, Out, Err), 0);
        EXPECT_NE(Out.str().find("<!DOCTYPE html>\n" + Start + "\n"), std::string::npos) << Start;
    }
    std::ostringstream Out;
    std::ostringstream Err;
    EXPECT_EQ(RunExportCommand({"--lang", "fr\"><script>", Help}, ExportSetting{"9.9"}, Out, Err), 2);
    EXPECT_EQ(Err.str(), "hlpexport: 'fr\"><script>' is no language tag (such as en, fr or de-CH)\n" + TryHelp);
    EXPECT_EQ(Out.str(), "");
}

TEST(HelpFileExport, LanguageTagsAreWellFormed) {
    for (const char* Tag : {"en", "fr", "de-CH", "sr-Latn-RS", "zh-Hant", "es-419", "x-private", "i-klingon", "gsw"})
        EXPECT_TRUE(IsLanguageTag(Tag)) << Tag;
    for (const char* Tag : {"", "e", "abcd", "1a", "fr_FR", "fr CH", "de-", "-de", "de--CH", "en-toolongsubtag", "\xc3\xa9"})
        EXPECT_FALSE(IsLanguageTag(Tag)) << Tag;
}

// A number in the menu block links to its section where it stands as an entry's number: first on
// its line or set apart by two blanks, followed by a blank, "." or ")"; a number in the words, or
// one that names no section, stays text.
TEST(HelpFileExport, MenuNumbersLinkToTheirSections) {
    const std::string Page = HtmlPage(ContentsOf("Rev 1\n4\n~\n  1  One      2  Two\n3. Three\nPress 3 to see 3 ways; see 2)\n"
                                                 "  9  Nine 01  x 3x\n~\none\n~\ntwo\n~\nthree\n~\n"));
    EXPECT_NE(Page.find("<pre class=\"menu\">\n"
                        "  <a href=\"#section-1\">1</a>  One      <a href=\"#section-2\">2</a>  Two\n"
                        "<a href=\"#section-3\">3</a>. Three\n"
                        "Press 3 to see 3 ways; see 2)\n"
                        "  9  Nine 01  x 3x\n</pre>"),
              std::string::npos)
        << Page.substr(Page.find("<pre class=\"menu\">"), 400);
}

// On a phone, prose flows: lines that read as prose and fill the line go on into the next inside
// one span, whose line ends show line for line on a desktop; boxes, tables, lists, indented blocks
// and short lines keep their columns.
TEST(HelpFileExport, ProseFlowsWhereItReadsAsProse) {
    const std::string Long1 = "This paragraph runs over three lines of text, as authors wrote";
    const std::string Long2 = "for the eighty columns of the screen.  It goes on after a full";
    const std::string Last = "stop and ends here.";
    const std::string Section =
        Long1 + "\n" + Long2 + "\n" + Last + "\n\n" +
        "\xc9\xcd\xcd\xbb a box drawn around text that is as long as a prose line\n" +
        "Name          Meaning of the column that is set apart by blanks\n" +
        "- a list item that is long enough to be taken for a line of prose\n" +
        "2. a numbered item that is long enough to be taken for a line of prose\n" +
        "         an indented block line that is long enough to be prose too\n" +
        "Short line.\n" + Long1 + "\n";
    const std::string Page = HtmlPage(ContentsOf("Rev 1\n2\n~\nm\n~\n" + Section + "~\n"));
    EXPECT_NE(Page.find("<pre>\n<span class=\"prose\">" + Long1 + "\n" + Long2 + "\n" + Last + "</span>\n\n"
                        "\u2554\u2550\u2550\u2557 a box drawn around text that is as long as a prose line\n"
                        "Name          Meaning of the column that is set apart by blanks\n"
                        "- a list item that is long enough to be taken for a line of prose\n"
                        "2. a numbered item that is long enough to be taken for a line of prose\n"
                        "         an indented block line that is long enough to be prose too\n"
                        "Short line.\n<span class=\"prose\">" + Long1 + "</span>\n</pre>"),
              std::string::npos)
        << Page.substr(Page.find("<main>"));
}

// A UTF-8 file's characters that code page 437 lacks are themselves in the page and the text, in
// the one column the stand-in takes (a tab after one stops where it did); a wide or combining
// character stays the stand-in.
TEST(HelpFileExport, OwnCharactersOfAUtf8File) {
    FilesTestDirectory Dir;
    Dir.Write("UTF8.HLP", "Rev 1\n2\nTITLE: \xe2\x80\x9cGuide\xe2\x80\x9d \xc5\x93\n~\nm \xe2\x82\xac\n~\n"
                          "\xe2\x80\x93 \xe2\x80\xa6\tx\n\xe4\xb8\xad e\xcc\x81 caf\xc3\xa9\n~\n");
    const std::string Help = (Dir.Path / "UTF8.HLP").string();
    std::ostringstream Text;
    std::ostringstream Page;
    std::ostringstream Err;
    EXPECT_EQ(RunExportCommand({"-ftext", Help}, ExportSetting{"9.9"}, Text, Err), 0);
    EXPECT_EQ(Text.str(), "\u201cGuide\u201d \u0153\nText file date: Rev 1\n\f\nm \u20ac\n\f\n"
                          "\u2013 \u2026     x\n\u25a0 e\u25a0 caf\u00e9\n");
    EXPECT_EQ(RunExportCommand({Help}, ExportSetting{"9.9"}, Page, Err), 0);
    for (const char* Shown : {"<title>\u201cGuide\u201d \u0153</title>", "m \u20ac\n",
                              "<span>\u2013 \u2026     x</span>"})
        EXPECT_NE(Page.str().find(Shown), std::string::npos) << Shown;
}

// OUT is written only as a regular file of the user's with one name, and replaced whole: what
// another user planted there, and an old export when anything fails, stay as they were.
TEST(HelpFileExport, OutputIsWrittenOnlyWhereItIsSafe) {
    struct SafetyCase {
        const char* Name;
        void (*Plant)(const std::filesystem::path& Out, const std::filesystem::path& Other);
        const char* HelpFile;
        int Status;
        std::string Err;     // after "hlpexport: @/OUT.txt: " or the help file's finding
        std::string Other;   // what OTHER holds afterwards
        std::string Written; // what OUT.txt reads as afterwards ("<text>": the document)
    };
    const auto Old = [](const std::filesystem::path& Out, const std::filesystem::path&) {
        std::ofstream(Out) << "old export\n";
    };
    const SafetyCase Cases[] = {
        {"LinkToAnotherFile", [](const auto& Out, const auto& Other) { std::filesystem::create_symlink(Other, Out); },
         "GOOD.HLP", 4, "cannot be written: not a regular file", "victim\n", "victim\n"},
        {"Fifo", [](const auto& Out, const auto&) { ASSERT_EQ(mkfifo(Out.c_str(), 0600), 0); }, "GOOD.HLP", 4,
         "cannot be written: not a regular file", "victim\n", ""},
        {"FileWithOtherNames", [](const auto& Out, const auto& Other) { std::filesystem::create_hard_link(Other, Out); },
         "GOOD.HLP", 4, "cannot be written: has other names", "victim\n", "victim\n"},
        {"OldExportReplaced", Old, "GOOD.HLP", 0, "", "victim\n", "<text>"},
        {"OldExportKeptWhenTheFileIsRefused", Old, "BAD.HLP", 1, "", "victim\n", "old export\n"},
    };
    for (const SafetyCase& Case : Cases) {
        FilesTestDirectory Dir;
        Dir.Write("GOOD.HLP", Good);
        Dir.Write("BAD.HLP", "Rev 1\n2\n~\nmenu\n");
        Dir.Write("OTHER", "victim\n");
        const auto Out = Dir.Path / "OUT.txt";
        Case.Plant(Out, Dir.Path / "OTHER");
        std::ostringstream Shown;
        std::ostringstream Err;
        EXPECT_EQ(RunExportCommand({"-ftext", "-o", Out.string(), (Dir.Path / Case.HelpFile).string()},
                                   ExportSetting{"9.9"}, Shown, Err),
                  Case.Status)
            << Case.Name;
        if (Case.Status == 4) {
            EXPECT_EQ(Err.str(), "hlpexport: " + Out.string() + ": " + Case.Err + "\n") << Case.Name;
        }
        EXPECT_EQ(Slurp(Dir.Path / "OTHER"), Case.Other) << Case.Name;
        if (!std::filesystem::is_fifo(Out)) {
            const std::string Document = PlainTextDocument(ContentsOf(Good, Dir.Name() + "/GOOD.HLP"));
            EXPECT_EQ(Slurp(Out), Case.Written == "<text>" ? Document : Case.Written) << Case.Name;
        }
        // No unfinished file is left beside it.
        for (const auto& Entry : std::filesystem::directory_iterator(Dir.Path))
            EXPECT_FALSE(Entry.path().filename().string().starts_with(".OUT.txt.")) << Case.Name << ": " << Entry.path();
    }
}

TEST(HelpFileExport, HelpNamesEveryOption) {
    std::ostringstream Out;
    std::ostringstream Err;
    EXPECT_EQ(RunExportCommand({"--help"}, ExportSetting{"9.9"}, Out, Err), 0);
    for (const char* Option : {"Usage: hlpexport", "--format", "html", "text", "--output", "--help", "--version"})
        EXPECT_NE(Out.str().find(Option), std::string::npos) << Option;
    EXPECT_EQ(Err.str(), "");
}

}  // namespace
}  // namespace orvex

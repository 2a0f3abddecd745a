// The language server in process: positions in each encoding, the message framing, the lifecycle
// and the protocol's errors, diagnostics where hlpcheck puts them, quick fixes applied as an editor
// applies them, the outline, jumps and hovers, and the limits on what it holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/MessageReader.h"
#include "lsp/Positions.h"
#include "lsp/Server.h"
#include "platform/PcScreen.h"

namespace orvex {
namespace {

using Json = nlohmann::json;

// é (2 bytes, 1 UTF-16 unit), │ (3 bytes, 1 unit), 😀 (4 bytes, 2 units), then "b".
const std::string Mixed = "a\xC3\xA9\xE2\x94\x82\xF0\x9F\x98\x80" "b";

TEST(LanguageServerPositions, CharactersCountInTheClientsUnits) {
    const std::string Text = "first\n" + Mixed + "\r\nlast";
    const std::vector<std::size_t> Starts = LineStarts(Text);
    ASSERT_EQ(Starts.size(), 3u);
    const std::size_t OfB = 6 + Mixed.size() - 1;
    struct Case {
        PositionEncoding Encoding;
        std::uint64_t OfB;
        std::uint64_t InsideAstral;  // a unit inside the emoji: its start is meant
        std::size_t InsideAstralOffset;
    };
    for (const Case& Each : {Case{PositionEncoding::Utf8, 10, 8, 6 + 6}, Case{PositionEncoding::Utf16, 5, 4, 6 + 6},
                             Case{PositionEncoding::Utf32, 4, 3, 6 + 6}}) {
        SCOPED_TRACE(std::string(EncodingName(Each.Encoding)));
        EXPECT_EQ(OffsetOf(Text, Starts, {1, Each.OfB}, Each.Encoding), OfB);
        EXPECT_EQ(PositionOf(Text, Starts, OfB, Each.Encoding), (TextPosition{1, Each.OfB}));
        EXPECT_EQ(OffsetOf(Text, Starts, {1, Each.InsideAstral}, Each.Encoding), Each.InsideAstralOffset);
        // Past the line's end is its end (before CR LF); past the last line is the text's end.
        EXPECT_EQ(OffsetOf(Text, Starts, {1, 99}, Each.Encoding), 6 + Mixed.size());
        EXPECT_EQ(OffsetOf(Text, Starts, {7, 0}, Each.Encoding), Text.size());
    }
}

TEST(LanguageServerPositions, LinesEndAtLfCrLfAndALoneCr) {
    const struct {
        std::string Text;
        std::vector<std::size_t> Starts;
    } Cases[] = {
        {"", {0}},
        {"a\nb", {0, 2}},
        {"a\r\nb\r\n", {0, 3, 6}},
        {"a\rb\r", {0, 2, 4}},
        {"a\r\r\nb", {0, 2, 4}},
    };
    for (const auto& Each : Cases) EXPECT_EQ(LineStarts(Each.Text), Each.Starts) << Json(Each.Text).dump();
}

// The frames of a stream that arrives in pieces of every size.
std::vector<Frame> FramesOf(const std::string& Stream, std::size_t Piece, std::size_t Most = 100) {
    MessageReader Reader;
    Reader.MostBodyBytes = Most;
    std::vector<Frame> Frames;
    for (std::size_t At = 0; At < Stream.size(); At += Piece) {
        TakeBytes(Reader, std::string_view(Stream).substr(At, Piece));
        while (auto Taken = NextFrame(Reader)) Frames.push_back(*Taken);
    }
    return Frames;
}

std::string Framed(const std::string& Body) { return "Content-Length: " + std::to_string(Body.size()) + "\r\n\r\n" + Body; }

TEST(LanguageServerFraming, AFrameThatCannotBeReadIsPassedOverAndTheNextOneIsRead) {
    const struct {
        std::string Stream;
        FrameKind Kind;
    } Cases[] = {
        {"Content-Type: x\r\n\r\n", FrameKind::Malformed},
        {"Content-Length: 2x\r\n\r\n", FrameKind::Malformed},
        {"no colon\r\n\r\n", FrameKind::Malformed},
        {Framed(std::string(101, ' ')), FrameKind::TooLarge},
        {"Content-Type: application/vscode-jsonrpc; charset=utf-8\r\ncontent-length: 2\r\n\r\n{}", FrameKind::Message},
    };
    for (const auto& Each : Cases)
        for (const std::size_t Piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
            const std::vector<Frame> Frames = FramesOf(Each.Stream + Framed("[1]"), Piece);
            ASSERT_EQ(Frames.size(), 2u) << Each.Stream << " in pieces of " << Piece;
            EXPECT_EQ(Frames[0].Kind, Each.Kind) << Each.Stream;
            EXPECT_EQ(Frames[1].Kind, FrameKind::Message);
            EXPECT_EQ(Frames[1].Body, "[1]");
        }
}

TEST(LanguageServerFraming, AHeaderWithoutEndIsRefusedWithinItsLimit) {
    const std::string Endless(MostHeaderBytes * 3, 'x');
    const std::vector<Frame> Frames = FramesOf(Endless + "\r\n\r\n" + Framed("[2]"), 1000);
    ASSERT_GE(Frames.size(), 2u);
    EXPECT_EQ(Frames.front().Kind, FrameKind::Malformed);
    EXPECT_EQ(Frames.back().Body, "[2]");
}

// The teletype model itself says how many rows a line takes.
TEST(LanguageServerScreenRows, TeletypeRowsAreThoseTheScreenModelUses) {
    for (const std::string& Line : {std::string(), std::string("abc"), std::string(79, 'x'), std::string(80, 'x'),
                                    std::string(81, 'x'), std::string(160, 'x'), std::string(10, '\t'),
                                    std::string(78, 'x') + "\b\b\bxxxx", std::string(85, 'x') + "\rab",
                                    std::string(79, 'x') + "\a\tz"}) {
        platform::PcScreen Screen;
        platform::ResetScreen(Screen);
        platform::TeletypeText(Screen, Line + "\r\n");
        EXPECT_EQ(platform::TeletypeRows(Line), Screen.CursorRow) << Json(Line).dump();
    }
}

// A conversation with the server in process.
struct Session {
    ServerState State;
    std::vector<Json> Sent;
    int NextId = 100;

    explicit Session(Json Capabilities = Json::object(), Json Options = Json::object()) {
        Request("initialize", {{"capabilities", std::move(Capabilities)}, {"initializationOptions", std::move(Options)}});
        Notify("initialized", Json::object());
    }

    void Raw(const std::string& Body) {
        State.Outgoing.clear();
        HandleMessage(State, Body);
        for (const std::string& Each : State.Outgoing) Sent.push_back(Json::parse(Each));
    }
    void Notify(const std::string& Method, Json Params) {
        Raw(Json{{"jsonrpc", "2.0"}, {"method", Method}, {"params", std::move(Params)}}.dump());
    }
    Json Request(const std::string& Method, Json Params) {
        const int Id = ++NextId;
        Raw(Json{{"jsonrpc", "2.0"}, {"id", Id}, {"method", Method}, {"params", std::move(Params)}}.dump());
        for (const Json& Each : Sent)
            if (Each.contains("id") && Each["id"] == Id) return Each;
        return Json();
    }
    void Open(const std::string& Text, const std::string& Uri = "file:///A.HLP") {
        Notify("textDocument/didOpen",
               {{"textDocument", {{"uri", Uri}, {"languageId", "orvexhlp"}, {"version", 1}, {"text", Text}}}});
    }
    void Change(Json Changes, int Version, const std::string& Uri = "file:///A.HLP") {
        Notify("textDocument/didChange",
               {{"textDocument", {{"uri", Uri}, {"version", Version}}}, {"contentChanges", std::move(Changes)}});
    }
    // The last diagnostics published for the document.
    Json Published(const std::string& Uri = "file:///A.HLP") const {
        for (auto Each = Sent.rbegin(); Each != Sent.rend(); ++Each)
            if (Each->value("method", "") == "textDocument/publishDiagnostics" && (*Each)["params"]["uri"] == Uri)
                return (*Each)["params"];
        return Json();
    }
    Json At(const std::string& Method, std::uint64_t Line, std::uint64_t Character) {
        return Request(Method, {{"textDocument", {{"uri", "file:///A.HLP"}}},
                                {"position", {{"line", Line}, {"character", Character}}}})["result"];
    }
    Json Actions(std::uint64_t FirstLine, std::uint64_t LastLine) {
        return Request("textDocument/codeAction",
                       {{"textDocument", {{"uri", "file:///A.HLP"}}},
                        {"range", {{"start", {{"line", FirstLine}, {"character", 0}}}, {"end", {{"line", LastLine}, {"character", 0}}}}},
                        {"context", {{"diagnostics", Json::array()}}}})["result"];
    }
};

Json ErrorOf(const Json& Answer) { return Answer.contains("error") ? Answer["error"]["code"] : Json(); }

const std::string Header = "Revised 1.1.90\n";

TEST(LanguageServerLifecycle, ExitStatusAndRequestsAroundInitializeAndShutdown) {
    ServerState Fresh;
    HandleMessage(Fresh, R"({"jsonrpc":"2.0","id":1,"method":"textDocument/hover","params":{}})");
    ASSERT_EQ(Fresh.Outgoing.size(), 1u);
    EXPECT_EQ(Json::parse(Fresh.Outgoing[0])["error"]["code"], -32002);
    HandleMessage(Fresh, R"({"jsonrpc":"2.0","method":"exit"})");
    EXPECT_EQ(Fresh.ExitStatus, 1);

    Session Shut;
    EXPECT_EQ(ErrorOf(Shut.Request("initialize", Json::object())), -32600);
    EXPECT_TRUE(Shut.Request("shutdown", nullptr)["result"].is_null());
    EXPECT_EQ(ErrorOf(Shut.Request("textDocument/documentSymbol", {{"textDocument", {{"uri", "x"}}}})), -32600);
    EXPECT_FALSE(Shut.State.ExitStatus);
    Shut.Notify("exit", nullptr);
    EXPECT_EQ(Shut.State.ExitStatus, 0);
}

TEST(LanguageServerLifecycle, MalformedMessagesAreAnsweredWithTheProtocolsErrorsAndServingGoesOn) {
    Session Client;
    Client.Open(Header + "2\n~\n1 One\n~\nText\n~\n");
    const struct {
        std::string Body;
        Json Code;  // null: no answer at all
        Json Id;
    } Cases[] = {
        {"{bad", -32700, nullptr},
        {"", -32700, nullptr},
        {"[1,2]", -32600, nullptr},
        {R"({"jsonrpc":"1.0","id":3,"method":"shutdown"})", -32600, 3},
        {R"({"jsonrpc":"2.0","id":{"a":1},"method":"shutdown"})", -32600, nullptr},
        {R"({"jsonrpc":"2.0","id":4,"method":7})", -32600, 4},
        {R"({"jsonrpc":"2.0","id":"five","method":"workspace/symbol","params":{}})", -32601, "five"},
        {R"({"jsonrpc":"2.0","id":6,"method":"textDocument/hover","params":{"textDocument":{}}})", -32602, 6},
        {R"({"jsonrpc":"2.0","id":7,"method":"textDocument/hover","params":{"textDocument":{"uri":"file:///A.HLP"},"position":{"line":-1,"character":0}}})",
         -32602, 7},
        {R"({"jsonrpc":"2.0","method":"no/such/notification","params":{}})", nullptr, nullptr},
        {R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":7}})", nullptr, nullptr},
        // A change list whose second change cannot be read: none of it is made.
        {R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":"file:///A.HLP","version":2},"contentChanges":[{"text":"changed"},{"range":7,"text":"x"}]}})",
         nullptr, nullptr},
        {R"({"jsonrpc":"2.0","id":8,"result":null})", nullptr, nullptr},
    };
    for (const auto& Each : Cases) {
        Client.Sent.clear();
        Client.Raw(Each.Body);
        if (Each.Code.is_null()) {
            EXPECT_TRUE(Client.Sent.empty()) << Each.Body;
            continue;
        }
        ASSERT_EQ(Client.Sent.size(), 1u) << Each.Body;
        EXPECT_EQ(Client.Sent[0]["error"]["code"], Each.Code) << Each.Body;
        EXPECT_EQ(Client.Sent[0]["id"], Each.Id) << Each.Body;
    }
    EXPECT_EQ(Client.State.Documents.at("file:///A.HLP").Source.Text, Header + "2\n~\n1 One\n~\nText\n~\n");
    EXPECT_FALSE(Client.At("textDocument/hover", 1, 0).is_null());
    EXPECT_FALSE(Client.State.ExitStatus);
}

// The diagnostic of a bell in a section line behind é, │, 😀 and b: its column in each encoding, the
// file saved in UTF-8 or in code page 437 alike.
TEST(LanguageServerDiagnostics, AFindingsColumnIsRightInEveryEncodingAndEitherSavedForm) {
    const std::string File = Header + "2\n~\n1 One\n~\n" + Mixed + "\a\n~\n";
    struct Case {
        std::string Offered;
        std::string Saved;
        std::uint64_t Start, End;
    };
    for (const Case& Each : {Case{"", "utf-8", 6, 7}, Case{"utf-16", "utf-8", 6, 7}, Case{"utf-8", "utf-8", 11, 12},
                             Case{"utf-32", "utf-8", 5, 6}, Case{"", "cp437", 6, 7}}) {
        SCOPED_TRACE(Each.Offered + " " + Each.Saved);
        const Json Offered = Each.Offered.empty() ? Json::array() : Json::array({Each.Offered, "utf-16"});
        Session Client({{"general", {{"positionEncodings", Offered}}}}, {{"fileEncoding", Each.Saved}});
        Client.Open(File);
        const Json Published = Client.Published();
        EXPECT_EQ(Published["version"], 1);
        const Json* Bell = nullptr;
        for (const Json& Diagnostic : Published["diagnostics"])
            if (Diagnostic["message"].get<std::string>().starts_with("a bell")) Bell = &Diagnostic;
        ASSERT_NE(Bell, nullptr) << Published.dump();
        EXPECT_EQ((*Bell)["severity"], 2);
        EXPECT_EQ((*Bell)["source"], "hlpcheck");
        EXPECT_EQ((*Bell)["range"]["start"], (Json{{"line", 5}, {"character", Each.Start}}));
        EXPECT_EQ((*Bell)["range"]["end"], (Json{{"line", 5}, {"character", Each.End}}));
    }
}

// A document short enough for its code page 437 bytes to live inside their string, which moves with
// the record that holds them (the sanitizer build saw them read after the move).
TEST(LanguageServerDiagnostics, AShortDocumentSavedInCodePage437IsReadWhereItsBytesAre) {
    Session Client(Json::object(), {{"fileEncoding", "cp437"}});
    Client.Open("Caf\xC3\xA9\n");
    const Json Published = Client.Published();
    ASSERT_EQ(Published["diagnostics"].size(), 2u) << Published.dump();
    EXPECT_EQ(Published["diagnostics"][0]["message"], "read as code page 437: this byte belongs to no UTF-8 character");
    EXPECT_EQ(Published["diagnostics"][0]["range"]["start"], (Json{{"line", 0}, {"character", 3}}));
    EXPECT_EQ(Published["diagnostics"][1]["message"], "no count line: the file ends before it");
    const Json Hover = Client.At("textDocument/hover", 0, 0);
    ASSERT_FALSE(Hover.is_null());
    EXPECT_NE(Hover["contents"]["value"].get<std::string>().find("File date line"), std::string::npos);
}

TEST(LanguageServerDiagnostics, EachVersionIsCheckedAfterItsChangesWholeOrInPart) {
    Session Client;
    Client.Open(Header + "4\n~\n1 One\n~\nText\n~\n");
    Json Published = Client.Published();
    ASSERT_EQ(Published["diagnostics"].size(), 1u);
    EXPECT_EQ(Published["diagnostics"][0]["severity"], 1);
    EXPECT_EQ(Published["diagnostics"][0]["range"]["start"]["line"], 1);
    // Two more sections typed in, in two incremental changes, in one message.
    Client.Change(Json::array({{{"range", {{"start", {{"line", 6}, {"character", 0}}}, {"end", {{"line", 6}, {"character", 0}}}}},
                                {"text", "More"}},
                               {{"range", {{"start", {{"line", 6}, {"character", 4}}}, {"end", {{"line", 6}, {"character", 4}}}}},
                                {"text", "\n~\nLast\n~\n"}}}),
                  2);
    Published = Client.Published();
    EXPECT_EQ(Published["version"], 2);
    EXPECT_EQ(Published["diagnostics"], Json::array()) << Published.dump();
    Client.Change(Json::array({{{"text", "nothing"}}}), 3);
    Published = Client.Published();
    EXPECT_EQ(Published["version"], 3);
    ASSERT_FALSE(Published["diagnostics"].empty());
    EXPECT_EQ(Published["diagnostics"][0]["severity"], 1);
    Client.Notify("textDocument/didClose", {{"textDocument", {{"uri", "file:///A.HLP"}}}});
    EXPECT_EQ(Client.Published()["diagnostics"], Json::array());
}

// Applies the one edit of a code action as the editor does, by a change of the document.
void Apply(Session& Client, const Json& Action, int Version) {
    const Json Edits = Action["edit"]["changes"]["file:///A.HLP"];
    ASSERT_EQ(Edits.size(), 1u);
    Client.Change(Json::array({{{"range", Edits[0]["range"]}, {"text", Edits[0]["newText"]}}}), Version);
}

TEST(LanguageServerQuickFixes, EachMendsItsFindingAndOnlyIt) {
    const struct {
        std::string File;
        std::uint64_t Line;  // of the finding, as the editor counts
        std::string Title;
        std::string Mended;  // the file afterwards
    } Cases[] = {
        {Header + "5 sections\n~\n1 One\n~\nText\n~\n", 1, "Set the count line to 2 (the file holds 1 section)",
         Header + "2 sections\n~\n1 One\n~\nText\n~\n"},
        {Header + "2.5E0\n~\n1 One\n~\nA\n~\nB\n~\nC\n~\n", 1, "Set the count line to 4 (the file holds 3 sections)",
         Header + "4\n~\n1 One\n~\nA\n~\nB\n~\nC\n~\n"},
        {Header + "3\r\n~\r\n1 One\r\n~\r\nText\r\n~\r\nLast\r\n", 7, "Close the last section with a delimiter line",
         Header + "3\r\n~\r\n1 One\r\n~\r\nText\r\n~\r\nLast\r\n~\r\n"},
        {Header + "2\nPrintOK here\nTITLE: T\n~\n1 One\n~\nText\n~\n", 2, "Write PRINTOK in capitals",
         Header + "2\nPRINTOK here\nTITLE: T\n~\n1 One\n~\nText\n~\n"},
    };
    for (const auto& Each : Cases) {
        SCOPED_TRACE(Each.File);
        Session Client;
        Client.Open(Each.File);
        const std::size_t Before = Client.Published()["diagnostics"].size();
        const Json Actions = Client.Actions(Each.Line, Each.Line);
        ASSERT_EQ(Actions.size(), 1u) << Actions.dump();
        EXPECT_EQ(Actions[0]["title"], Each.Title);
        EXPECT_EQ(Actions[0]["kind"], "quickfix");
        Apply(Client, Actions[0], 2);
        EXPECT_EQ(Client.State.Documents.at("file:///A.HLP").Source.Text, Each.Mended);
        EXPECT_EQ(Client.Published()["diagnostics"].size(), Before - 1) << Client.Published().dump();
    }
}

// Where every mend would change what the viewer shows, none is offered.
TEST(LanguageServerQuickFixes, NoneWhereTheViewerWouldShowOtherwise) {
    for (const std::string& File : {
             Header + "2\n~\n1 One\n~\nText\n~\nStray text\n",              // text after the last section
             Header + "2\n~\n1 One\n~\nText\nLast",                          // the last line has no line end
             Header + "2\n~\n1 One\n~\n" + std::string(90, 'w') + "\n~\n",  // a line wider than the screen
             Header + "2\nPRINTOK\n~\n1 One\n~\nText\n~\n",                 // no title line
         }) {
        Session Client;
        Client.Open(File);
        EXPECT_FALSE(Client.Published()["diagnostics"].empty()) << File;
        EXPECT_EQ(Client.Actions(0, 20), Json::array()) << File;
    }
}

const std::string Demo = Header +
                         "3\n"
                         "PRINTOK\n"
                         "Title: Demo guide\n"
                         "~\n"
                         "  1  First steps     2  Screens\n"
                         "~\n"
                         "First steps\n"
                         "; a comment\n"
                         "more\n"
                         "~\n" +
                         std::string(80, 'x') + "\n" +
                         [] {
                             std::string Lines;
                             for (int Each = 0; Each < 19; ++Each) Lines += "line\n";
                             return Lines;
                         }() +
                         "~\n";

TEST(LanguageServerNavigation, OutlineAndFoldsFollowTheFilesParts) {
    Session Client;
    Client.Open(Demo);
    const Json Symbols =
        Client.Request("textDocument/documentSymbol", {{"textDocument", {{"uri", "file:///A.HLP"}}}})["result"];
    std::vector<std::string> Names;
    for (const Json& Each : Symbols) Names.push_back(Each["name"]);
    EXPECT_EQ(Names, (std::vector<std::string>{"Date line: Revised 1.1.90", "Count line: 3", "Preamble", "Menu",
                                               "Section 1: First steps", "Section 2: " + std::string(60, 'x') + "..."}));
    EXPECT_EQ(Symbols[4]["range"]["start"]["line"], 6);
    EXPECT_EQ(Symbols[4]["range"]["end"]["line"], 9);
    const Json Folds = Client.Request("textDocument/foldingRange", {{"textDocument", {{"uri", "file:///A.HLP"}}}})["result"];
    std::vector<std::pair<int, int>> Lines;
    for (const Json& Each : Folds) Lines.emplace_back(Each["startLine"], Each["endLine"]);
    EXPECT_EQ(Lines, (std::vector<std::pair<int, int>>{{2, 3}, {4, 5}, {6, 9}, {10, 30}}));
}

TEST(LanguageServerNavigation, AMenuLineLeadsToTheSectionOfTheNumberUnderTheCursorOrElseItsFirst) {
    Session Client;
    Client.Open(Demo);
    const struct {
        std::uint64_t Character;
        Json StartLine;
    } Cases[] = {{2, 6}, {3, 6}, {21, 10}, {22, 10}, {0, 6}, {10, 6}, {20, 6}};
    for (const auto& Each : Cases) {
        const Json Target = Client.At("textDocument/definition", 5, Each.Character);
        ASSERT_FALSE(Target.is_null()) << Each.Character;
        EXPECT_EQ(Target["range"]["start"]["line"], Each.StartLine) << Each.Character;
    }
    EXPECT_TRUE(Client.At("textDocument/definition", 7, 0).is_null());  // a section's line
}

TEST(LanguageServerNavigation, HoversTellWhatALineDoesInTheViewer) {
    Session Client;
    Client.Open(Demo);
    const auto Hover = [&](std::uint64_t Line) {
        const Json Result = Client.At("textDocument/hover", Line, 1);
        return Result.is_null() ? std::string() : Result["contents"]["value"].get<std::string>();
    };
    const struct {
        std::uint64_t Line;
        std::vector<std::string> Says;
    } Cases[] = {
        {0, {"File date line"}},
        {1, {"promises 2 sections", "The file holds 2 sections", "single key"}},
        {2, {"allows printing"}},
        {3, {"\"Demo guide\""}},
        {8, {"**Section 1**", "2 lines of text", "2 screen rows", "1 screenful"}},
        {11, {"**Section 2**", "20 lines of text", "21 screen rows", "2 screenfuls"}},
    };
    for (const auto& Each : Cases) {
        const std::string Said = Hover(Each.Line);
        for (const std::string& Words : Each.Says) EXPECT_NE(Said.find(Words), std::string::npos) << Said;
    }
    // A count line that promises more than the file holds, and one of ten sections.
    Client.Open(Header + "5\n~\n1 One\n~\nText\n~\n");
    EXPECT_NE(Hover(1).find("promises 4 sections"), std::string::npos) << Hover(1);
    EXPECT_NE(Hover(1).find("The file holds 1 section."), std::string::npos) << Hover(1);
    std::string Ten = Header + "11\n~\n1 One\n~\n";
    for (int Each = 0; Each < 10; ++Each) Ten += "Text\n~\n";
    Client.Open(Ten);
    EXPECT_NE(Hover(1).find("typed as a line and ended with Enter"), std::string::npos) << Hover(1);
}

TEST(LanguageServerLimits, DocumentsOverTheLimitAreRefusedAndTold) {
    Session Client;
    Client.State.Limits.MostDocumentBytes = 100;
    Client.Open(std::string(101, 'x'));
    EXPECT_TRUE(Client.Published().is_null());
    ASSERT_FALSE(Client.Sent.empty());
    EXPECT_EQ(Client.Sent.back()["method"], "window/showMessage");
    EXPECT_EQ(Client.Sent.back()["params"]["type"], 1);

    Client.Open(Header + "1\n~\n~\n");
    Client.Open(std::string(90, 'y'), "file:///B.HLP");  // the two together are over it
    EXPECT_TRUE(Client.Published("file:///B.HLP").is_null());
    Client.Change(Json::array({{{"text", std::string(101, 'z')}}}), 2);
    EXPECT_EQ(Client.Published()["diagnostics"], Json::array());
    EXPECT_TRUE(Client.State.Documents.empty());
    EXPECT_EQ(Client.State.OpenBytes, 0u);
}

}  // namespace
}  // namespace orvex

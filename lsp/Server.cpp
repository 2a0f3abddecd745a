// The protocol's messages dispatched: the lifecycle first, then the documents' notifications
// and the requests on them. No message, however malformed, ends the server: each is answered with
// the protocol's error or, being a notification, passed over.
#include "lsp/Server.h"

#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "lsp/Diagnostics.h"
#include "lsp/Navigation.h"
#include "platform/ByteStreams.h"
#include "state/Version.h"

namespace orvex {
namespace {

using Json = nlohmann::json;

// These are the JSON-RPC codes, plus the protocol's own code for a request that comes before
// initialize.
enum ErrorCode {
    ParseError = -32700,
    InvalidRequest = -32600,
    MethodNotFound = -32601,
    InvalidParams = -32602,
    ServerNotInitialized = -32002,
};

// A request's parameters that are not what the method takes.
struct ParamsFault {
    // This text follows "invalid params: " in the error answer. HandleMessage catches the fault
    // for requests and drops it for notifications.
    std::string Why;
};

void Send(ServerState& State, const Json& Message) {
    // Messages are compact JSON. The replace handler puts U+FFFD for bytes that are not UTF-8
    // instead of throwing, so a document's broken text can still go out in a message.
    State.Outgoing.push_back(Message.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void Answer(ServerState& State, const Json& Id, Json Result) {
    Send(State, {{"jsonrpc", "2.0"}, {"id", Id}, {"result", std::move(Result)}});
}

void Refuse(ServerState& State, const Json& Id, int Code, const std::string& Why) {
    Send(State, {{"jsonrpc", "2.0"}, {"id", Id}, {"error", {{"code", Code}, {"message", Why}}}});
}

void Notify(ServerState& State, std::string_view Method, Json Params) {
    Send(State, {{"jsonrpc", "2.0"}, {"method", Method}, {"params", std::move(Params)}});
}

void ShowError(ServerState& State, const std::string& Why) {
    // Type 1 is the protocol's Error kind of message.
    Notify(State, "window/showMessage", {{"type", 1}, {"message", "hlp-language-server: " + Why}});
}

const Json& Field(const Json& Object, const char* Name) {
    // A missing member, or a value that is not an object, throws ParamsFault, which becomes an
    // InvalidParams answer to a request.
    if (!Object.is_object() || !Object.contains(Name)) throw ParamsFault{std::string("no \"") + Name + "\""};
    return Object.at(Name);
}

std::string StringField(const Json& Object, const char* Name) {
    const Json& Value = Field(Object, Name);
    if (!Value.is_string()) throw ParamsFault{std::string("\"") + Name + "\" is not a string"};
    return Value.get<std::string>();
}

std::uint64_t NumberField(const Json& Object, const char* Name) {
    const Json& Value = Field(Object, Name);
    // Unsigned values and signed ones from 0 up are taken, while -1 and 1.5 are refused.
    if (!Value.is_number_unsigned() && !(Value.is_number_integer() && Value.get<std::int64_t>() >= 0))
        throw ParamsFault{std::string("\"") + Name + "\" is not a number from 0 up"};
    return Value.get<std::uint64_t>();
}

TextPosition PositionField(const Json& Object, const char* Name) {
    const Json& Value = Field(Object, Name);
    return {NumberField(Value, "line"), NumberField(Value, "character")};
}

TextRange RangeField(const Json& Object, const char* Name) {
    const Json& Value = Field(Object, Name);
    return {PositionField(Value, "start"), PositionField(Value, "end")};
}

std::string UriOf(const Json& Params) { return StringField(Field(Params, "textDocument"), "uri"); }

// The pointer points into the map and stays good until that entry is erased, as Forget does.
OpenDocument* Find(ServerState& State, const std::string& Uri) {
    const auto Found = State.Documents.find(Uri);
    return Found == State.Documents.end() ? nullptr : &Found->second;
}

void Publish(ServerState& State, const OpenDocument& Open) {
    // The diagnostics are sent with the version of the text they were made from.
    Notify(State, "textDocument/publishDiagnostics",
           {{"uri", Open.Source.Uri}, {"version", Open.Source.Version}, {"diagnostics", DiagnosticsJson(Open, State.Encoding)}});
}

void Forget(ServerState& State, const std::string& Uri) {
    const auto Found = State.Documents.find(Uri);
    // An unknown URI is passed over, so closing a document the server refused sends nothing.
    if (Found == State.Documents.end()) return;
    State.OpenBytes -= Found->second.Source.Text.size();
    State.Documents.erase(Found);
    // An empty list clears what the editor shows for a document that is no longer held.
    Notify(State, "textDocument/publishDiagnostics", {{"uri", Uri}, {"diagnostics", Json::array()}});
}

std::string TooLarge(const std::string& Uri, std::size_t Size, const ServerState& State) {
    return Uri + ": the open documents would hold " + std::to_string(Size) + " bytes, over the limit of " +
           std::to_string(State.Limits.MostDocumentBytes) + ": the document is not checked";
}

void Opened(ServerState& State, const Json& Params) {
    const Json& Item = Field(Params, "textDocument");
    const std::string Uri = StringField(Item, "uri");
    std::string Text = StringField(Item, "text");
    // A version that is present but not an integer is taken as 0, while an absent one throws
    // through Field.
    const std::int64_t Version = Field(Item, "version").is_number_integer() ? Item.at("version").get<std::int64_t>() : 0;
    // The old copy is dropped first, so a reopened URI's bytes are not counted twice against the
    // limit.
    Forget(State, Uri);
    // A document over the limit is not held. Requests on it then get null or an empty list, and
    // its changes are passed over.
    if (State.OpenBytes + Text.size() > State.Limits.MostDocumentBytes) {
        ShowError(State, TooLarge(Uri, State.OpenBytes + Text.size(), State));
        return;
    }
    OpenDocument& Open = State.Documents[Uri];
    Open.Source.Uri = Uri;
    Open.Source.Version = Version;
    Open.Source.Text = std::move(Text);
    Open.Source.Lines = LineStarts(Open.Source.Text);
    State.OpenBytes += Open.Source.Text.size();
    Recheck(Open, State.Saved);
    Publish(State, Open);
}

void Changed(ServerState& State, const Json& Params) {
    const Json& Item = Field(Params, "textDocument");
    const std::string Uri = StringField(Item, "uri");
    OpenDocument* Open = Find(State, Uri);
    // Changes to a document that is not held, such as one refused as too large, are passed over
    // without an answer.
    if (!Open) return;
    const Json& Listed = Field(Params, "contentChanges");
    if (!Listed.is_array()) throw ParamsFault{"\"contentChanges\" is not an array"};
    // All are read before any is made: a change that cannot be read leaves the text as it was.
    std::vector<TextChange> Changes;
    for (const Json& Each : Listed) {
        Changes.push_back({std::nullopt, StringField(Each, "text")});
        if (Each.contains("range")) Changes.back().Range = RangeField(Each, "range");
    }
    // Each change is sized before it is made, and since OpenBytes includes this text, OpenBytes -
    // Before cannot go below 0. A change that would pass the limit drops the whole document and
    // clears its diagnostics, after the changes before it were already made.
    for (const TextChange& Change : Changes) {
        const std::size_t Before = Open->Source.Text.size();
        const std::size_t After = SizeAfter(Open->Source, Change, State.Encoding);
        if (State.OpenBytes - Before + After > State.Limits.MostDocumentBytes) {
            ShowError(State, TooLarge(Uri, State.OpenBytes - Before + After, State));
            Forget(State, Uri);
            return;
        }
        ApplyChange(Open->Source, Change, State.Encoding);
        State.OpenBytes = State.OpenBytes - Before + Open->Source.Text.size();
    }
    // The version moves only after every change is made, and a missing or non-integer one keeps
    // the old number.
    if (Item.contains("version") && Item.at("version").is_number_integer())
        Open->Source.Version = Item.at("version").get<std::int64_t>();
    Recheck(*Open, State.Saved);
    Publish(State, *Open);
}

Json Initialize(ServerState& State, const Json& Params) {
    // Initialized is set before the params are looked at, so a second initialize is refused
    // whatever this one held.
    State.Initialized = true;
    const Json Offered = Params.is_object() ? Params.value("/capabilities/general/positionEncodings"_json_pointer, Json())
                                            : Json();
    // The first offered name the server knows is taken. With none known, or no list at all, UTF-16
    // stays, and the answer names whichever was chosen.
    if (Offered.is_array())
        for (const Json& Name : Offered)
            if (Name.is_string())
                if (const auto Encoding = EncodingNamed(Name.get<std::string>())) {
                    State.Encoding = *Encoding;
                    break;
                }
    if (Params.is_object() && Params.contains("initializationOptions")) {
        const Json& Options = Params.at("initializationOptions");
        // Only "cp437" changes how saved files are read, and any other value leaves the command
        // line's choice.
        if (Options.is_object() && Options.contains("fileEncoding") && Options.at("fileEncoding") == "cp437")
            State.Saved = SavedEncoding::Cp437;
    }
    return {{"capabilities",
             {{"positionEncoding", EncodingName(State.Encoding)},
              {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
              {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
              {"documentSymbolProvider", true},
              {"foldingRangeProvider", true},
              {"definitionProvider", true},
              {"hoverProvider", true}}},
            {"serverInfo", {{"name", "hlp-language-server"}, {"version", ORVEX_VERSION}}}};
}

// A request on an open document; null (or an empty list) for one the server does not hold.
Json DocumentRequest(ServerState& State, const std::string& Method, const Json& Params) {
    OpenDocument* Open = Find(State, UriOf(Params));
    const bool Listed = Method == "textDocument/codeAction" || Method == "textDocument/documentSymbol" ||
                        Method == "textDocument/foldingRange";
    // For an unknown document, the listed methods get an empty array and definition and hover get
    // null.
    if (!Open) return Listed ? Json::array() : Json();
    if (Method == "textDocument/codeAction") return CodeActionsJson(*Open, RangeField(Params, "range"), State.Encoding);
    if (Method == "textDocument/documentSymbol") return DocumentSymbolsJson(*Open, State.Encoding);
    if (Method == "textDocument/foldingRange") return FoldingRangesJson(*Open, State.Encoding);
    if (Method == "textDocument/definition") return DefinitionJson(*Open, PositionField(Params, "position"), State.Encoding);
    // Only hover reaches here, since Request calls this for the five DocumentMethods alone.
    return HoverJson(*Open, PositionField(Params, "position"), State.Encoding);
}

constexpr std::array DocumentMethods{"textDocument/codeAction", "textDocument/documentSymbol",
                                     "textDocument/foldingRange", "textDocument/definition", "textDocument/hover"};

void Request(ServerState& State, const Json& Id, const std::string& Method, const Json& Params) {
    if (Method == "initialize") {
        // initialize is taken once, and a second one is refused as already initialized, even after
        // shutdown.
        if (State.Initialized) return Refuse(State, Id, InvalidRequest, "the server is already initialized");
        return Answer(State, Id, Initialize(State, Params));
    }
    if (!State.Initialized) return Refuse(State, Id, ServerNotInitialized, "the server is not initialized");
    // After shutdown, every other request is refused, including a repeated shutdown.
    if (State.ShutDown) return Refuse(State, Id, InvalidRequest, "the server is shut down");
    if (Method == "shutdown") {
        State.ShutDown = true;
        return Answer(State, Id, nullptr);
    }
    for (const char* Each : DocumentMethods)
        if (Method == Each) return Answer(State, Id, DocumentRequest(State, Method, Params));
    Refuse(State, Id, MethodNotFound, "no method " + Method);
}

void Notification(ServerState& State, const std::string& Method, const Json& Params) {
    if (Method == "exit") {
        // Exit is heeded at any time, even before initialize, and the status is 0 only after a
        // shutdown request.
        State.ExitStatus = State.ShutDown ? 0 : 1;
        return;
    }
    // Other notifications before initialize or after shutdown, and any unknown ones, are dropped
    // without an answer.
    if (!State.Initialized || State.ShutDown) return;
    if (Method == "textDocument/didOpen") Opened(State, Params);
    else if (Method == "textDocument/didChange") Changed(State, Params);
    else if (Method == "textDocument/didClose") Forget(State, UriOf(Params));
}

}  // namespace

void HandleMessage(ServerState& State, std::string_view Body) {
    // Parsing runs without exceptions, so bad JSON gives a discarded value, answered with
    // ParseError and a null id.
    const Json Message = Json::parse(Body, nullptr, false);
    if (Message.is_discarded()) return Refuse(State, nullptr, ParseError, "the message is not JSON");
    if (!Message.is_object()) return Refuse(State, nullptr, InvalidRequest, "the message is not a JSON object");
    const Json Id = Message.contains("id") ? Message.at("id") : Json();
    // Only a string or an integer counts as an id; null, a fraction or an object does not, and
    // errors then carry a null id.
    const bool IdValid = Id.is_string() || Id.is_number_integer();
    if (Message.value("jsonrpc", Json()) != "2.0")
        return Refuse(State, IdValid ? Id : Json(), InvalidRequest, "the message is not JSON-RPC 2.0");
    if (!Message.contains("method")) return;  // a response: the server sends no requests
    const Json& Method = Message.at("method");
    // A message whose id is present but invalid is refused rather than taken as a notification.
    if (!Method.is_string() || (Message.contains("id") && !IdValid))
        return Refuse(State, IdValid ? Id : Json(), InvalidRequest, "the request has no valid method or id");
    // Missing params read as an empty object, so Field reports the missing member by name.
    const Json Params = Message.value("params", Json::object());
    try {
        if (Message.contains("id")) Request(State, Id, Method.get<std::string>(), Params);
        else Notification(State, Method.get<std::string>(), Params);
    } catch (const ParamsFault& Fault) {
        if (Message.contains("id")) Refuse(State, Id, InvalidParams, "invalid params: " + Fault.Why);
    } catch (const Json::exception& Fault) {
        if (Message.contains("id")) Refuse(State, Id, InvalidParams, std::string("invalid params: ") + Fault.what());
    }
}

void HandleFrame(ServerState& State, const Frame& Taken) {
    switch (Taken.Kind) {
    case FrameKind::Message: HandleMessage(State, Taken.Body); return;
    // A frame that could not be read has no id to answer. A TooLarge frame's body is the error
    // message itself.
    case FrameKind::Malformed: Refuse(State, nullptr, ParseError, "unreadable frame: " + Taken.Body); return;
    case FrameKind::TooLarge: Refuse(State, nullptr, InvalidRequest, Taken.Body); return;
    }
}

int RunServer(ServerState& State) {
    platform::IgnoreBrokenPipe();
    MessageReader Reader;
    Reader.MostBodyBytes = State.Limits.MostMessageBytes;
    std::vector<std::uint8_t> Block(64 * 1024);
    for (;;) {
        // Every frame already buffered is handled before more input is read. Each frame's replies
        // are written, in the order they were queued, before the next frame is handled.
        while (std::optional<Frame> Taken = NextFrame(Reader)) {
            HandleFrame(State, *Taken);
            for (const std::string& Message : State.Outgoing)
                if (!platform::WriteStandardOutput("Content-Length: " + std::to_string(Message.size()) + "\r\n\r\n" + Message))
                    return 1;
            State.Outgoing.clear();
            // Exit is checked after the writes, so replies queued alongside it still go out.
            if (State.ExitStatus) return *State.ExitStatus;
        }
        const platform::BlockRead Read = platform::ReadStandardInput(Block.data(), Block.size());
        // A read error or the end of input ends the server with 1, whether or not a shutdown came.
        if (Read.Error != 0 || Read.Count == 0) return 1;
        TakeBytes(Reader, std::string_view(reinterpret_cast<const char*>(Block.data()), Read.Count));
    }
}

}  // namespace orvex

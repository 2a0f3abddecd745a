// The language server: the protocol's lifecycle (initialize, shutdown, exit), the open documents
// kept in step with the editor, and each request answered from them. Messages come in and go out
// as JSON texts; RunServer carries them over standard input and output.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/HeldDocument.h"
#include "lsp/MessageReader.h"
#include "lsp/OpenDocument.h"
#include "lsp/Positions.h"

namespace orvex {

struct ServerLimits {
    std::size_t MostMessageBytes = 64 << 20;     // one message
    std::size_t MostDocumentBytes = 256 << 20;   // the texts of all open documents together
};

struct ServerState {
    ServerLimits Limits;
    SavedEncoding Saved = SavedEncoding::Utf8;   // how the editor saves help files
    bool Initialized = false;
    bool ShutDown = false;
    std::optional<int> ExitStatus;               // set by the exit notification
    PositionEncoding Encoding = PositionEncoding::Utf16;
    std::map<std::string, OpenDocument> Documents;
    std::size_t OpenBytes = 0;                   // the size of their texts
    std::vector<std::string> Outgoing;           // messages to send, in order
};

// One frame of the stream handled: a message answered, or a refused frame told as an error.
void HandleFrame(ServerState& State, const Frame& Taken);

// One message's JSON text handled; what it makes the server send goes to State.Outgoing.
void HandleMessage(ServerState& State, std::string_view Body);

// Serves the editor on standard input and output until the exit notification or the end of the
// input: 0 after a shutdown request, 1 without one.
int RunServer(ServerState& State);

}  // namespace orvex

// The language server's message reader and dispatch: a byte stream from a client, cut into reads
// of sizes the input chooses, goes through the frame reader into the server, which has small
// limits here so that they are met. Nothing may end the server but the exit notification; every
// message it sends must be JSON of the protocol; what the reader holds stays within one message of
// the largest size and a header; the open documents' sizes add up to what the server counts, and
// within its limit.
//
// Input: byte 0 gives the size of each read (1 to 256); the rest is the stream. Streams that
// begin as a real client's (an initialize request, then documents opened and changed) are in the
// seed corpus.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lsp/MessageReader.h"
#include "lsp/Server.h"

namespace {

void Check(bool Holds) {
    if (!Holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size == 0) return 0;
    const std::size_t Piece = std::size_t{Data[0]} + 1;
    const std::string_view Stream(reinterpret_cast<const char*>(Data + 1), Size - 1);
    orvex::ServerState State;
    State.Limits = {.MostMessageBytes = 4096, .MostDocumentBytes = 8192};
    orvex::MessageReader Reader;
    Reader.MostBodyBytes = State.Limits.MostMessageBytes;
    for (std::size_t At = 0; At < Stream.size() && !State.ExitStatus; At += Piece) {
        orvex::TakeBytes(Reader, Stream.substr(At, Piece));
        while (auto Taken = orvex::NextFrame(Reader)) {
            orvex::HandleFrame(State, *Taken);
            for (const std::string& Sent : State.Outgoing) {
                const nlohmann::json Message = nlohmann::json::parse(Sent, nullptr, false);
                Check(Message.is_object() && Message["jsonrpc"] == "2.0");
            }
            State.Outgoing.clear();
            std::size_t Held = 0;
            for (const auto& [Uri, Open] : State.Documents) Held += Open.Source.Text.size();
            Check(Held == State.OpenBytes && Held <= State.Limits.MostDocumentBytes);
            if (State.ExitStatus) break;
        }
        Check(Reader.Pending.size() <= Reader.MostBodyBytes + orvex::MostHeaderBytes + Piece + 4);
    }
    return 0;
}

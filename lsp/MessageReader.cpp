// Frames cut from the stream: the header read, the body's length held against the limit.
#include "lsp/MessageReader.h"

#include <algorithm>
#include <charconv>

namespace orvex {
namespace {

constexpr std::string_view HeaderEnd = "\r\n\r\n";

// Compares ignoring ASCII case only, so "content-length" matches "Content-Length".
bool SameLetters(std::string_view A, std::string_view B) {
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
               const auto Lower = [](char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; };
               return Lower(X) == Lower(Y);
           });
}

// Only spaces and tabs are trimmed.
std::string_view Trimmed(std::string_view Text) {
    while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t')) Text.remove_prefix(1);
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t')) Text.remove_suffix(1);
    return Text;
}

// The body's length that the header gives, or why it gives none.
struct HeaderLength {
    std::optional<std::size_t> Length;
    std::string Fault;
};

// The caller cuts the header before its empty line, so the last header line needs no CR LF. Any
// line without a colon refuses the whole header, and a later Content-Length replaces an earlier
// one.
HeaderLength ReadHeader(std::string_view Header) {
    HeaderLength Read;
    while (!Header.empty()) {
        const std::size_t End = std::min(Header.find("\r\n"), Header.size());
        const std::string_view Line = Header.substr(0, End);
        // End may be the header's size, and the min keeps End + 2 within what is left.
        Header.remove_prefix(std::min(Header.size(), End + 2));
        const std::size_t Colon = Line.find(':');
        if (Colon == std::string_view::npos) return {std::nullopt, "a header line without a colon"};
        if (!SameLetters(Trimmed(Line.substr(0, Colon)), "Content-Length")) continue;
        const std::string_view Value = Trimmed(Line.substr(Colon + 1));
        std::size_t Length = 0;
        // from_chars takes no sign or blank, and a value too large fails with result_out_of_range.
        // The Stop check refuses trailing characters such as "12a".
        const auto [Stop, Error] = std::from_chars(Value.data(), Value.data() + Value.size(), Length);
        if (Value.empty() || Error != std::errc{} || Stop != Value.data() + Value.size())
            return {std::nullopt, "a Content-Length that is no number"};
        Read.Length = Length;
    }
    if (!Read.Length) Read.Fault = "a header without Content-Length";
    return Read;
}

}  // namespace

// Bytes still owed to a refused message are dropped before anything is buffered, so an oversized
// body never enters Pending. For example, with Skipping 10 and 4 bytes arriving, all 4 are dropped
// and Skipping becomes 6.
void TakeBytes(MessageReader& Reader, std::string_view Bytes) {
    const std::size_t Dropped = std::min(Reader.Skipping, Bytes.size());
    Reader.Skipping -= Dropped;
    Bytes.remove_prefix(Dropped);
    Reader.Pending.append(Bytes);
}

// Call this again after each TakeBytes until it gives nothing, since one read may carry several
// frames.
std::optional<Frame> NextFrame(MessageReader& Reader) {
    std::string& Pending = Reader.Pending;
    const std::size_t End = Pending.find(HeaderEnd);
    if (End == std::string::npos) {
        if (Pending.size() <= MostHeaderBytes) return std::nullopt;
        // No header ends within the longest one waited for: all but what may begin one ending is dropped.
        Pending.erase(0, Pending.size() - (HeaderEnd.size() - 1));
        return Frame{FrameKind::Malformed, "a header longer than " + std::to_string(MostHeaderBytes) + " bytes"};
    }
    const HeaderLength Header = ReadHeader(std::string_view(Pending).substr(0, End));
    const std::size_t BodyStart = End + HeaderEnd.size();
    if (!Header.Length) {
        // Without a length the body cannot be skipped. Only the header and its empty line go, and
        // the bytes after them are read as the next header.
        Pending.erase(0, BodyStart);
        return Frame{FrameKind::Malformed, Header.Fault};
    }
    const std::size_t Length = *Header.Length;
    if (Length > Reader.MostBodyBytes) {
        // Whatever part of the body has already arrived is erased now, and the rest is counted in
        // Skipping. For example, a length of 100 with 30 body bytes pending erases those 30 and
        // sets Skipping to 70.
        const std::size_t Held = std::min(Length, Pending.size() - BodyStart);
        Pending.erase(0, BodyStart + Held);
        Reader.Skipping = Length - Held;
        return Frame{FrameKind::TooLarge, "a message of " + std::to_string(Length) + " bytes, over the limit of " +
                                              std::to_string(Reader.MostBodyBytes)};
    }
    // The body is not complete yet. Nothing is erased, so the header is read again on the next
    // call.
    if (Pending.size() - BodyStart < Length) return std::nullopt;
    Frame Taken{FrameKind::Message, Pending.substr(BodyStart, Length)};
    Pending.erase(0, BodyStart + Length);
    return Taken;
}

}  // namespace orvex

// Lines and characters of a document in UTF-8, counted in the client's units.
#include "lsp/Positions.h"

#include <algorithm>
#include <cstring>

namespace orvex {
namespace {

// The length of the UTF-8 sequence a lead byte starts (a stray continuation byte counts as one).
std::size_t SequenceLength(std::uint8_t Lead) {
    // Bytes below 0xC0 are ASCII or a continuation byte (0x80 to 0xBF) met without its lead.
    // Either is stepped over alone, so a walk over broken UTF-8 never stalls.
    if (Lead < 0xC0) return 1;
    if (Lead < 0xE0) return 2;
    if (Lead < 0xF0) return 3;
    return 4;
}

std::size_t UnitsOf(std::size_t Length, PositionEncoding Encoding) {
    switch (Encoding) {
    case PositionEncoding::Utf8: return Length;
    // A four-byte sequence lies outside the Basic Multilingual Plane and takes a surrogate pair in
    // UTF-16. Every shorter sequence takes one code unit.
    case PositionEncoding::Utf16: return Length == 4 ? 2 : 1;
    case PositionEncoding::Utf32: return 1;
    }
    // This is reached only for a value outside the enum's three.
    return 1;
}

}  // namespace

std::string_view EncodingName(PositionEncoding Encoding) {
    switch (Encoding) {
    case PositionEncoding::Utf8: return "utf-8";
    case PositionEncoding::Utf16: return "utf-16";
    case PositionEncoding::Utf32: return "utf-32";
    }
    // This is reached only for a value outside the three, and it falls back to the protocol's
    // default.
    return "utf-16";
}

std::optional<PositionEncoding> EncodingNamed(std::string_view Name) {
    // The match is exact and case-sensitive, so "UTF-8" is not taken.
    for (const PositionEncoding Each : {PositionEncoding::Utf8, PositionEncoding::Utf16, PositionEncoding::Utf32})
        if (EncodingName(Each) == Name) return Each;
    return std::nullopt;
}

std::vector<std::size_t> LineStarts(std::string_view Content) {
    std::vector<std::size_t> Starts{0};
    const char* Data = Content.data();
    std::size_t At = 0;
    while (At < Content.size()) {
        // The line ends are searched for with memchr's speed: CR is rare in most documents.
        const void* Found = std::memchr(Data + At, '\n', Content.size() - At);
        const std::size_t Lf = Found ? static_cast<std::size_t>(static_cast<const char*>(Found) - Data) : Content.size();
        // A CR before this LF is a line end of its own unless it is the byte just before the LF.
        // For "a\rb\r\n" the first CR starts a line at 2, and the second sits at Lf - 1 and adds
        // nothing, giving starts {0, 2, 5}.
        for (const void* Cr = std::memchr(Data + At, '\r', Lf - At); Cr;
             Cr = std::memchr(Data + At, '\r', Lf - At)) {
            At = static_cast<std::size_t>(static_cast<const char*>(Cr) - Data) + 1;
            if (At < Lf || Lf == Content.size()) Starts.push_back(At);  // a lone CR; CR LF ends its line at the LF
        }
        // With no LF left, the CRs above were the last line ends. A CR as the final byte has
        // already added the empty last line at the text's size.
        if (Lf == Content.size()) break;
        At = Lf + 1;
        Starts.push_back(At);
    }
    return Starts;
}

std::size_t LineEnd(std::string_view Content, const std::vector<std::size_t>& Starts, std::size_t Line) {
    // The last line, or a line past the table, runs to the text's end.
    if (Line + 1 >= Starts.size()) return Content.size();
    std::size_t End = Starts[Line + 1];
    if (End > 0 && Content[End - 1] == '\n') --End;
    // The LF is stepped back over first, then a CR, so CR LF and a lone CR both end short of the
    // line end. Comparing with the line's start keeps an empty line from reaching into the line
    // before it.
    if (End > Starts[Line] && Content[End - 1] == '\r') --End;
    return End;
}

std::size_t OffsetOf(std::string_view Content, const std::vector<std::size_t>& Starts, TextPosition Position,
                     PositionEncoding Encoding) {
    if (Position.Line >= Starts.size()) return Content.size();
    const auto Line = static_cast<std::size_t>(Position.Line);
    const std::size_t End = LineEnd(Content, Starts, Line);
    std::size_t At = Starts[Line];
    if (Encoding == PositionEncoding::Utf8) {
        // Here bytes are the units. The offset is clamped to the line's end, then moved back over
        // continuation bytes to its character's first byte: for "é" (C3 A9), character 1 lands on
        // A9 and returns the line's start.
        At = std::min<std::size_t>(End, At + std::min<std::uint64_t>(Position.Character, End - At));
        while (At > Starts[Line] && At < End && (static_cast<std::uint8_t>(Content[At]) & 0xC0) == 0x80) --At;
        return At;
    }
    std::uint64_t Units = 0;
    // Characters are counted until one would pass the requested unit. In UTF-16 "a😀b", character 2
    // stops at the emoji's first byte, since the emoji brings the count from 1 to 3, and character
    // 3 gives the offset of "b".
    while (At < End) {
        const std::size_t Length = SequenceLength(static_cast<std::uint8_t>(Content[At]));
        Units += UnitsOf(Length, Encoding);
        if (Units > Position.Character) break;
        // The clamp keeps a sequence cut short by the line end from stepping past it.
        At = std::min(End, At + Length);
    }
    return At;
}

TextPosition PositionOf(std::string_view Content, const std::vector<std::size_t>& Starts, std::size_t Offset,
                        PositionEncoding Encoding) {
    Offset = std::min(Offset, Content.size());
    // upper_bound finds the first start past the offset, and the line is the one before it.
    // Because Starts[0] is 0, the result never falls below 0.
    const auto Line = static_cast<std::size_t>(std::upper_bound(Starts.begin(), Starts.end(), Offset) - Starts.begin() - 1);
    // An offset inside the line's CR or LF counts as the line's end.
    const std::size_t End = std::min(Offset, LineEnd(Content, Starts, Line));
    std::uint64_t Units = 0;
    if (Encoding == PositionEncoding::Utf8) {
        Units = End - Starts[Line];
    } else {
        for (std::size_t At = Starts[Line]; At < End;) {
            const std::size_t Length = SequenceLength(static_cast<std::uint8_t>(Content[At]));
            Units += UnitsOf(Length, Encoding);
            At += Length;
        }
    }
    return {Line, Units};
}

std::size_t NextCharacter(std::string_view Content, std::size_t Offset) {
    if (Offset >= Content.size()) return Content.size();
    return std::min(Content.size(), Offset + SequenceLength(static_cast<std::uint8_t>(Content[Offset])));
}

}  // namespace orvex

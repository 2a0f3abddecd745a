// Places in an editor's document: its lines as the protocol counts them (a line ends at LF, CR LF
// or a lone CR) and the character within a line in the units the client chose: UTF-8 bytes,
// UTF-16 code units (the protocol's default) or whole characters (UTF-32).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace orvex {

enum class PositionEncoding { Utf8, Utf16, Utf32 };

// The protocol's name of the encoding ("utf-8", "utf-16", "utf-32"), and back.
std::string_view EncodingName(PositionEncoding Encoding);
std::optional<PositionEncoding> EncodingNamed(std::string_view Name);

struct TextPosition {
    std::uint64_t Line = 0;
    std::uint64_t Character = 0;
    bool operator==(const TextPosition&) const = default;
};

struct TextRange {
    TextPosition Start;
    TextPosition End;
};

// The offset of each line's first byte; the first is 0, and text ending in a line end has an
// empty last line after it.
std::vector<std::size_t> LineStarts(std::string_view Text);

// The offset where the line's text ends, before its line end.
std::size_t LineEnd(std::string_view Text, const std::vector<std::size_t>& Starts, std::size_t Line);

// The offset of a position, which the client may send past a line's end (the line's end is
// meant) or past the last line (the text's end); a position inside a character means its start.
std::size_t OffsetOf(std::string_view Text, const std::vector<std::size_t>& Starts, TextPosition Position,
                     PositionEncoding Encoding);

// The position of an offset (one inside a line end means the line's end).
TextPosition PositionOf(std::string_view Text, const std::vector<std::size_t>& Starts, std::size_t Offset,
                        PositionEncoding Encoding);

// The offset of the first byte of the UTF-8 character after the one at Offset.
std::size_t NextCharacter(std::string_view Text, std::size_t Offset);

}  // namespace orvex

// An editor's document as the viewers would read it once saved: its UTF-8 text as it stands, or
// that text in code page 437 when the author's files are kept so. The lines the viewers read
// (each ended by LF) and their columns are found again in the text, so that a finding of the
// checker lands on the characters it is about.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/Findings.h"
#include "textio/TextEncoding.h"

namespace orvex {

// How the editor saves the document.
enum class SavedEncoding { Utf8, Cp437 };

struct HeldDocument {
    SavedEncoding Saved = SavedEncoding::Utf8;
    std::string_view Text;               // the document's text, which must outlive this
    std::string Converted;               // the code page 437 bytes, when saved so
    std::vector<std::size_t> ByteLines;  // where each line the viewers read starts in HeldBytes
    std::vector<std::size_t> TextLines;  // and where the same line starts in Text
    EncodingChoice Read;                 // how the viewers read HeldBytes
};

// The text in code page 437: each character its byte, the stand-in where it has none; a
// byte-order mark at the start is left out.
std::string Cp437Bytes(std::string_view Text);

HeldDocument HoldDocument(std::string_view Text, SavedEncoding Saved);

// What the viewers read: the text, or its code page 437 bytes. Never kept apart from the record:
// a short string's bytes move with it.
std::string_view HeldBytes(const HeldDocument& Held);

// The offset in the text of a line the viewers read (1 for the first) and of a column in it as
// the checker counts it (1 for the first character, 0 for the line's start); a column past the
// line's end is its end, a line past the last the text's end.
std::size_t TextOffsetOf(const HeldDocument& Held, std::uint64_t Line, std::uint64_t Column);

// The offset in the text where that line's characters end (before its LF and a CR in front of it).
std::size_t TextLineEnd(const HeldDocument& Held, std::uint64_t Line);

// The line the viewers read (1 for the first) that holds an offset of the text.
std::uint64_t HeldLineAt(const HeldDocument& Held, std::size_t TextOffset);

// The checker's findings on the document, as hlpcheck gives them on the saved file.
std::vector<Finding> CheckHeldDocument(const HeldDocument& Held);

}  // namespace orvex

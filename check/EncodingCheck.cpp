// How the file was read, where its first block decided it, and what of its text shows otherwise.
#include "check/EncodingCheck.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Cp437.h"
#include "textio/LineGathering.h"
#include "textio/TextEncoding.h"

namespace orvex {
namespace {

const std::string FirstBytes = "its first " + std::to_string(LineBlockSize) + " bytes";

// Value in capital hexadecimal digits, at least Digits of them.
std::string Hex(unsigned Value, int Digits) {
    char Text[16];
    char* End = std::to_chars(Text, Text + sizeof Text, Value, 16).ptr;
    std::string Shown(Text, End);
    for (char& Each : Shown)
        if (Each >= 'a') Each = static_cast<char>(Each - 'a' + 'A');
    if (static_cast<int>(Shown.size()) < Digits) Shown.insert(0, static_cast<std::size_t>(Digits) - Shown.size(), '0');
    return Shown;
}

// Where a byte from 128 up in Bytes belongs to no UTF-8 character (a character cut by the end of
// the line included), or where all of them do: the offset of the first, or npos.
struct HighBytes {
    std::size_t First = std::string_view::npos;     // the first byte from 128 up
    std::size_t NotUtf8 = std::string_view::npos;   // the first that belongs to no UTF-8 character
};

HighBytes FindHighBytes(std::string_view Bytes) {
    HighBytes Found;
    const auto* Data = reinterpret_cast<const std::uint8_t*>(Bytes.data());
    for (std::size_t At = AsciiRun(Data, Bytes.size()); At < Bytes.size(); At += AsciiRun(Data + At, Bytes.size() - At)) {
        if (Found.First == std::string_view::npos) Found.First = At;
        const Utf8Character Character = Utf8CharacterAt(Data + At, Bytes.size() - At);
        if (Character.Length <= 0) {
            Found.NotUtf8 = At;
            break;
        }
        At += static_cast<std::size_t>(Character.Length);
    }
    return Found;
}

std::string CharacterMessage(const CharacterNote& Note) {
    if (Note.Character == 0)
        return "byte 0x" + Hex(Note.Byte, 2) + " belongs to no UTF-8 character: it shows as that code page 437 byte";
    const std::string Name = "U+" + Hex(static_cast<unsigned>(Note.Character), 4) +
                             (platform::Cp437FromUnicode(Note.Character) ? " is a control code in code page 437: "
                                                                         : " is not in code page 437: ");
    if (KeepsOwnCharacter(Note.Character))
        return Name + "outputs in Unicode show it as written; the default printer in code page 437, redirected "
                      "console bytes and a terminal in a non-UTF-8 locale show a small square";
    return Name + "the viewer shows a small square in its place";
}

// A character of a UTF-8 file that the outputs in Unicode show as written is the author's
// information only.
bool ShownAsWritten(const CharacterNote& Note) { return Note.Character != 0 && KeepsOwnCharacter(Note.Character); }

// The note at line 1 once the first block has decided; the stage that follows it.
EncodingStage Begin(const HelpFileLines& File, FindingList& Findings) {
    const EncodingChoice& Choice = File.Encoding;
    if (Choice.Encoding == TextEncoding::Utf8) {
        Add(Findings, {1, Severity::Note,
                       Choice.ByteOrderMark ? "read as UTF-8: the file begins with a byte-order mark"
                                            : "read as UTF-8: the bytes from 128 up in " + FirstBytes +
                                                  " all belong to UTF-8 characters"});
        return EncodingStage::Utf8;
    }
    return Choice.NonAscii ? EncodingStage::FirstNotUtf8 : EncodingStage::LaterHighByte;
}

// Why a file with bytes from 128 up in its first block is code page 437: the first byte of no
// UTF-8 character, found again in the lines (and the tail) that hold the first block.
bool NoteCp437Reason(std::string_view Bytes, std::uint64_t Number, FindingList& Findings) {
    const HighBytes Found = FindHighBytes(Bytes);
    if (Found.NotUtf8 == std::string_view::npos) return false;
    Add(Findings, {Number, Severity::Note, "read as code page 437: this byte belongs to no UTF-8 character",
                   static_cast<int>(Found.NotUtf8) + 1});
    return true;
}

}  // namespace

void CheckLineEncoding(EncodingStage& Stage, const HelpFileLines& File, bool Shown, FindingList& Findings) {
    if (Stage == EncodingStage::Start) Stage = Begin(File, Findings);
    switch (Stage) {
    case EncodingStage::Utf8:
        if (!Shown) return;
        for (const CharacterNote& Note : File.Notes)
            Add(Findings,
                ShownAsWritten(Note)    ? Repeated::OwnCharacter
                : Note.Character == 0 ? Repeated::ByteOfNoCharacter
                                      : Repeated::ShownAsSquare,
                {File.Number, ShownAsWritten(Note) ? Severity::Note : Severity::Warning, CharacterMessage(Note),
                 static_cast<int>(Note.Column) + 1});
        return;
    case EncodingStage::FirstNotUtf8:
        if (NoteCp437Reason(File.Line, File.Number, Findings)) Stage = EncodingStage::Done;
        return;
    case EncodingStage::LaterHighByte:
    case EncodingStage::LaterShownHighByte: {
        // When a later line holds a byte from 128 up, the note says how it is read; when the first
        // such line that is shown reads as UTF-8, the author most likely wrote the whole file in UTF-8.
        const HighBytes Found = FindHighBytes(File.Line);
        if (Found.First == std::string_view::npos) return;
        if (Stage == EncodingStage::LaterHighByte)
            Add(Findings, {1, Severity::Note, "read as code page 437: " + FirstBytes + " are plain ASCII"});
        Stage = EncodingStage::LaterShownHighByte;
        if (!Shown) return;
        Stage = EncodingStage::Done;
        if (Found.NotUtf8 == std::string_view::npos)
            Add(Findings, {File.Number, Severity::Warning,
                           "this line reads as UTF-8, but the file is read as code page 437 (" + FirstBytes +
                               " are plain ASCII): begin the file with a UTF-8 byte-order mark",
                           static_cast<int>(Found.First) + 1});
        return;
    }
    case EncodingStage::Start:
    case EncodingStage::Done: return;
    }
}

void EndEncodingCheck(EncodingStage& Stage, const HelpFileLines& File, FindingList& Findings) {
    if (Stage == EncodingStage::Start) Stage = Begin(File, Findings);
    if (Stage != EncodingStage::FirstNotUtf8) return;
    if (!NoteCp437Reason(File.Tail, EndLineNumber(File), Findings))
        Add(Findings, {1, Severity::Note, "read as code page 437: " + FirstBytes + " hold no whole UTF-8 character"});
    Stage = EncodingStage::Done;
}

}  // namespace orvex

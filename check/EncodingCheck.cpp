// How the file was read, where its first block decided it, and what of its text shows otherwise.
#include "check/EncodingCheck.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "helpfile/HelpFileFormat.h"
#include "platform/Cp437.h"
#include "textio/LineGathering.h"
#include "textio/TextEncoding.h"

namespace orvex {
namespace {

const std::string FirstBytes = "its first " + std::to_string(LineBlockSize) + " bytes";

bool IsShown(const HelpFileLines& File, int Line) {
    const std::string& Text = File.Lines[static_cast<std::size_t>(Line - 1)];
    return !IsComment(Text) && !IsDelimiter(Text);
}

std::string Hex(unsigned Value, int Digits) {
    char Text[16];
    std::snprintf(Text, sizeof Text, "%0*X", Digits, Value);
    return Text;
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
    for (std::size_t At = 0; At < Bytes.size();) {
        if (Data[At] < 0x80) {
            ++At;
            continue;
        }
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

// Why a file with bytes from 128 up in its first block is code page 437: the first byte of no
// UTF-8 character, found again in the lines (and the tail) that hold the first block.
void NoteCp437Reason(const HelpFileLines& File, std::vector<Finding>& Findings) {
    for (std::size_t Index = 0; Index <= File.Lines.size(); ++Index) {
        const std::string_view Bytes = Index < File.Lines.size() ? std::string_view(File.Lines[Index]) : File.Tail;
        if (const auto Found = FindHighBytes(Bytes); Found.NotUtf8 != std::string_view::npos) {
            Findings.push_back({static_cast<int>(Index) + 1, Severity::Note,
                                "read as code page 437: this byte belongs to no UTF-8 character",
                                static_cast<int>(Found.NotUtf8) + 1});
            return;
        }
    }
    Findings.push_back({1, Severity::Note, "read as code page 437: " + FirstBytes + " hold no whole UTF-8 character"});
}

// A file read as code page 437 because its first block is plain ASCII: when a later line holds a
// byte from 128 up, the note says how it is read, and when the first such line (the remarks aside)
// reads as UTF-8, the author most likely wrote the whole file in UTF-8.
void CheckLaterBytes(const HelpFileLines& File, std::vector<Finding>& Findings) {
    bool Noted = false;
    for (std::size_t Index = 0; Index < File.Lines.size(); ++Index) {
        const HighBytes Found = FindHighBytes(File.Lines[Index]);
        if (Found.First == std::string_view::npos) continue;
        if (!Noted) Findings.push_back({1, Severity::Note, "read as code page 437: " + FirstBytes + " are plain ASCII"});
        Noted = true;
        if (!IsShown(File, static_cast<int>(Index) + 1)) continue;
        if (Found.NotUtf8 == std::string_view::npos)
            Findings.push_back({static_cast<int>(Index) + 1, Severity::Warning,
                                "this line reads as UTF-8, but the file is read as code page 437 (" + FirstBytes +
                                    " are plain ASCII): begin the file with a UTF-8 byte-order mark",
                                static_cast<int>(Found.First) + 1});
        return;
    }
}

std::string CharacterMessage(const CharacterNote& Note) {
    if (Note.Character == 0)
        return "byte 0x" + Hex(Note.Byte, 2) + " belongs to no UTF-8 character: it shows as that code page 437 byte";
    const std::string Name = "U+" + Hex(static_cast<unsigned>(Note.Character), 4);
    if (platform::Cp437FromUnicode(Note.Character))
        return Name + " is a control code in code page 437: the viewer shows a small square in its place";
    return Name + " is not in code page 437: the viewer shows a small square in its place";
}

}  // namespace

void CheckEncoding(const HelpFileLines& File, std::vector<Finding>& Findings) {
    const EncodingChoice& Choice = File.Encoding;
    if (Choice.Encoding == TextEncoding::Utf8) {
        Findings.push_back({1, Severity::Note,
                            Choice.ByteOrderMark ? "read as UTF-8: the file begins with a byte-order mark"
                                                 : "read as UTF-8: the bytes from 128 up in " + FirstBytes +
                                                       " all belong to UTF-8 characters"});
        for (const LineCharacterNote& Each : File.Notes)
            if (IsShown(File, Each.Line))
                Findings.push_back({Each.Line, Severity::Warning, CharacterMessage(Each.Note),
                                    static_cast<int>(Each.Note.Column) + 1});
    } else if (Choice.NonAscii) {
        NoteCp437Reason(File, Findings);
    } else {
        CheckLaterBytes(File, Findings);
    }
}

}  // namespace orvex

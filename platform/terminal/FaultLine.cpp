// The fault line: the locale decides what is a printable character; everything else becomes a
// glyph from the terminal's own table, which never holds a control character.
#include "platform/terminal/FaultLine.h"

#include <cwchar>
#include <cwctype>

#include "platform/terminal/CellGlyphs.h"

namespace orvex::platform {

std::string PrintableText(std::string_view Bytes, bool Utf8) {
    const GlyphTable Glyphs = MakeGlyphTable(Utf8);
    std::string Shown;
    std::mbstate_t State{};
    while (!Bytes.empty()) {
        wchar_t Character = 0;
        const std::size_t Length = std::mbrtowc(&Character, Bytes.data(), Bytes.size(), &State);
        if (Length != 0 && Length <= Bytes.size() && std::iswprint(static_cast<std::wint_t>(Character))) {
            Shown.append(Bytes.substr(0, Length));
            Bytes.remove_prefix(Length);
            continue;
        }
        // A control character, a byte that starts no character, or an unfinished one.
        State = std::mbstate_t{};
        AppendUtf8(Shown, Glyphs[static_cast<unsigned char>(Bytes.front())]);
        Bytes.remove_prefix(1);
    }
    return Shown;
}

std::string FaultLine(std::string_view Program, const FaultNotice& Notice, bool Utf8) {
    std::string Line = PrintableText(Program, Utf8) + ": ";
    if (!Notice.File.empty()) {
        Line += PrintableText(Notice.File, Utf8);
        if (Notice.Line != 0) Line += ':' + std::to_string(Notice.Line);
        Line += ": ";
    }
    return Line + PrintableText(Notice.Reason, Utf8) + '\n';
}

}  // namespace orvex::platform

// The fault line: the locale decides what is a printable character, less the characters that
// show nothing or reorder the line; everything else becomes, byte by byte, a glyph from the
// terminal's own table, which never holds a control character.
#include "platform/terminal/FaultLine.h"

#include <cwchar>
#include <cwctype>

#include "platform/terminal/CellGlyphs.h"

namespace orvex::platform {
namespace {

// Characters that show nothing or reorder the text around them (bidirectional controls, joiners
// and zero-width spaces, soft hyphen, fillers, variation selectors, tags): a terminal would show
// a name that holds them as another name. The locale counts most of them as printable.
bool HidesOrReorders(char32_t Character) {
    struct Range {
        char32_t First, Last;
    };
    static constexpr Range Hidden[] = {
        {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
        {0x180B, 0x180F},   {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x206F},   {0x3164, 0x3164},
        {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},   {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    for (const Range& Each : Hidden)
        if (Character >= Each.First && Character <= Each.Last) return true;
    return false;
}

}  // namespace

std::string PrintableText(std::string_view Bytes, bool Utf8) {
    const GlyphTable Glyphs = MakeGlyphTable(Utf8);
    std::string Shown;
    std::mbstate_t State{};
    while (!Bytes.empty()) {
        wchar_t Character = 0;
        const std::size_t Length = std::mbrtowc(&Character, Bytes.data(), Bytes.size(), &State);
        if (Length != 0 && Length <= Bytes.size() && std::iswprint(static_cast<std::wint_t>(Character)) &&
            !HidesOrReorders(static_cast<char32_t>(Character))) {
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

// The paper of the user's locale, which the GNU C library keeps (LC_PAPER);
// platform/pdf/LocalePaperFallback.cpp stands in elsewhere.
#include <langinfo.h>
#include <locale.h>

#include <cstdint>

#include "platform/pdf/PdfPages.h"

namespace orvex::platform {

PaperSize LocalePaper() {
    const locale_t Locale = ::newlocale(LC_PAPER_MASK, "", nullptr);
    if (Locale == nullptr) return A4Paper;
    // A number item comes back in the low 32 bits of the pointer.
    const auto Number = [Locale](nl_item Item) {
        return static_cast<int>(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(::nl_langinfo_l(Item, Locale))));
    };
    const int Width = Number(_NL_PAPER_WIDTH);
    const int Height = Number(_NL_PAPER_HEIGHT);
    ::freelocale(Locale);
    return PaperFromMillimetres(Width, Height);
}

}  // namespace orvex::platform

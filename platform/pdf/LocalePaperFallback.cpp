// Where the locale keeps no paper, A4.
#include "platform/pdf/PdfPages.h"

namespace orvex::platform {

PaperSize LocalePaper() { return A4Paper; }

}  // namespace orvex::platform

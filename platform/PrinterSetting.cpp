// The printer device setting; the only file that is built with the build's default device.
#include "platform/PrinterSetting.h"

#include <cstdlib>

namespace orvex::platform {

std::string BuiltPrinterSetting() { return ORVEX_DEFAULT_PRINTER; }

std::string ChosenPrinterSetting() {
    const char* Chosen = std::getenv("ORVEX_PRINTER");
    return Chosen && *Chosen ? std::string(Chosen) : BuiltPrinterSetting();
}

}  // namespace orvex::platform

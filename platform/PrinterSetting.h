// Which printer device the user chose: ORVEX_PRINTER from the environment, or else the device the
// programs were built with. Both take the same forms: a file name, or "|" and a command.
#pragma once

#include <string>

namespace orvex::platform {

// The device the programs were built with (the ORVEX_PRINTER build setting).
std::string BuiltPrinterSetting();
// ORVEX_PRINTER when it is set and not empty, otherwise the built device.
std::string ChosenPrinterSetting();

}  // namespace orvex::platform

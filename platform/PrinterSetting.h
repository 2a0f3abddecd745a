// Which printer device the user chose: ORVEX_PRINTER from the environment, or else the device the
// programs were built with. Both take the same forms: a file name, or "|" and a command. Beside
// it, ORVEX_PRINTER_CHARSET chooses what a file or a command gets: the PC's bytes or UTF-8.
#pragma once

#include <string>

namespace orvex::platform {

// The device the programs were built with (the ORVEX_PRINTER build setting).
std::string BuiltPrinterSetting();
// ORVEX_PRINTER when it is set and not empty, otherwise the built device.
std::string ChosenPrinterSetting();

enum class PrinterCharacters { Pc, Utf8, Unknown };
// ORVEX_PRINTER_CHARSET: "utf-8" (any case, with or without the hyphen) for UTF-8; unset, empty
// or "cp437" for the PC's bytes; anything else is Unknown, which fails the device.
PrinterCharacters ChosenPrinterCharacters();

// The program that makes a PDF of a printer run: beside the running program (a build tree),
// else in the installation's libexec directory beside its bin directory; where the running
// program's file cannot be told, in the libexec directory of the prefix it was built for.
std::string PdfWriterProgram();

}  // namespace orvex::platform

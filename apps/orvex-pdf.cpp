// orvex-pdf: the PDF writer of the printer device. It reads one printer run's text (in UTF-8, as
// the device converts the PC's bytes) on standard input and writes it as a PDF to standard output
// (the file the device created), on the paper of the user's locale. Its exit status, and its last
// line on standard error, tell the device how it went.
#include "platform/pdf/PdfPages.h"
#include "state/Version.h"

int main(int ArgumentCount, char** Arguments) {
    return orvex::platform::RunPdfWriter(ArgumentCount, Arguments, ORVEX_VERSION);
}

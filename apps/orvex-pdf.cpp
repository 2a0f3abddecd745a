// orvex-pdf: the PDF writer of the printer device. It reads one printer run's bytes on standard
// input and writes them as a PDF to standard output (the file the device created), on the paper
// of the user's locale. Its exit status tells the device how it went.
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/pdf/PdfPages.h"
#include "platform/pdf/PdfStatus.h"

int main() {
    using namespace orvex::platform;
    int Status = PdfWritten;
    PdfDocumentHandle Document = StartPdf(STDOUT_FILENO, LocalePaper(), Status);
    if (!Document) return Status;
    std::array<char, 65536> Block{};
    for (;;) {
        const ssize_t Count = ::read(STDIN_FILENO, Block.data(), Block.size());
        if (Count < 0 && errno == EINTR) continue;
        if (Count <= 0) break;  // the run's end; a read error ends it too, with what came so far
        AddPrintedBytes(*Document, std::string_view(Block.data(), static_cast<std::size_t>(Count)));
    }
    return FinishPdf(std::move(Document));
}

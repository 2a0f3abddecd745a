// The taken terminals, a fixed table of plain records in the host's record, so that a signal
// handler can give them back with nothing but system calls.
#include "platform/terminal/TerminalModes.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>

#include "platform/terminal/TerminalHostState.h"

namespace orvex::platform {
namespace {

// Only slots in use match, so a released slot that held the same descriptor is not found.
TakenTerminal* Find(TakenTerminals& Taken, int Descriptor) {
    for (TakenTerminal& Each : Taken)
        if (Each.InUse != 0 && Each.Descriptor == Descriptor) return &Each;
    return nullptr;
}

void RestoreFound(const TakenTerminal& Terminal) {
    // TCSANOW applies the modes without waiting for output to drain. When the keys are not the
    // program's, TCIFLUSH drops input typed but not yet read.
    tcsetattr(Terminal.Descriptor, TCSANOW, &Terminal.Found);
    if (!Terminal.KeysAreOurs) tcflush(Terminal.Descriptor, TCIFLUSH);
}

// One write of as much as the terminal takes now; the descriptor's flags are shared with the
// shell, so they are put back at once.
void WriteWithoutBlocking(int Descriptor, const char* Bytes, std::size_t Length) {
    // If the flags cannot be read, nothing is written. O_NONBLOCK is set and cleared only when it
    // was absent, so a descriptor that was already non-blocking stays that way. A short or failed
    // write just leaves the rest unsent.
    const int Flags = fcntl(Descriptor, F_GETFL);
    if (Flags < 0) return;
    if ((Flags & O_NONBLOCK) == 0) fcntl(Descriptor, F_SETFL, Flags | O_NONBLOCK);
    [[maybe_unused]] const ssize_t Written = ::write(Descriptor, Bytes, Length);
    if ((Flags & O_NONBLOCK) == 0) fcntl(Descriptor, F_SETFL, Flags);
}

}  // namespace

termios KeyModes(termios Modes) {
    // With IXON off, Ctrl-S and Ctrl-Q reach the program. With ICRNL off, Enter stays CR. VMIN 1
    // with VTIME 0 makes a read return as soon as one byte is there.
    Modes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    Modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    Modes.c_lflag |= ISIG;
    Modes.c_cc[VMIN] = 1;
    Modes.c_cc[VTIME] = 0;
    return Modes;
}

bool TakeTerminal(TakenTerminals& Taken, int Descriptor, bool KeysAreOurs) {
    // A terminal already taken keeps the modes first found, so those are the ones given back.
    if (Find(Taken, Descriptor) != nullptr) return true;
    const auto Free = std::find_if(Taken.begin(), Taken.end(), [](const TakenTerminal& Each) { return Each.InUse == 0; });
    if (Free == Taken.end()) return false;
    termios Found{};
    if (tcgetattr(Descriptor, &Found) != 0) return false;
    Free->Descriptor = Descriptor;
    Free->KeysAreOurs = KeysAreOurs;
    Free->Found = Found;
    Free->ProgramSet = false;
    Free->GiveBackLength = 0;
    // Set after every other field, so a signal handler never sees a half-filled slot in use.
    Free->InUse = 1;
    return true;
}

void SetProgramModes(TakenTerminals& Taken, int Descriptor) {
    TakenTerminal* Terminal = Find(Taken, Descriptor);
    termios Present{};
    if (Terminal == nullptr || tcgetattr(Descriptor, &Present) != 0) return;
    // Built from the present modes rather than Found, so that changes made after taking are kept.
    Terminal->Program = KeyModes(Present);
    Terminal->ProgramSet = true;
    tcsetattr(Descriptor, TCSANOW, &Terminal->Program);
}

void ReapplyProgramModes(TakenTerminals& Taken, int Descriptor) {
    const TakenTerminal* Terminal = Find(Taken, Descriptor);
    // Does nothing until SetProgramModes has stored modes.
    if (Terminal != nullptr && Terminal->ProgramSet) tcsetattr(Descriptor, TCSANOW, &Terminal->Program);
}

void GiveBackModes(TakenTerminals& Taken, int Descriptor) {
    if (const TakenTerminal* Terminal = Find(Taken, Descriptor)) RestoreFound(*Terminal);
}

void ReleaseTerminal(TakenTerminals& Taken, int Descriptor) {
    TakenTerminal* Terminal = Find(Taken, Descriptor);
    if (Terminal == nullptr) return;
    RestoreFound(*Terminal);
    Terminal->InUse = 0;
}

void SetGiveBackBytes(TakenTerminals& Taken, int Descriptor, std::string_view Bytes) {
    TakenTerminal* Terminal = Find(Taken, Descriptor);
    if (Terminal == nullptr) return;
    // Cut to the buffer's 256 bytes: 300 bytes given keep the first 256.
    Terminal->GiveBackLength = std::min(Bytes.size(), Terminal->GiveBack.size());
    std::copy_n(Bytes.begin(), Terminal->GiveBackLength, Terminal->GiveBack.begin());
}

void GiveBackTerminalsNow(const TakenTerminals& Taken) {
    for (const TakenTerminal& Each : Taken) {
        if (Each.InUse == 0) continue;
        RestoreFound(Each);
        // The modes come first, then the bytes that undo the drawing.
        if (Each.GiveBackLength > 0) WriteWithoutBlocking(Each.Descriptor, Each.GiveBack.data(), Each.GiveBackLength);
    }
}

}  // namespace orvex::platform

// Reading keys from standard input: a terminal's bytes through the key decoder, redirected
// bytes one key each, never one byte per read call.
#include "platform/terminal/TerminalInput.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <utility>

#include "platform/KeyDecoder.h"
#include "platform/Pc.h"
#include "platform/terminal/PipedKeys.h"
#include "platform/terminal/TerminalClock.h"
#include "platform/terminal/TerminalHostState.h"
#include "platform/terminal/TerminalModes.h"
#include "platform/terminal/TerminalSignals.h"

namespace orvex::platform {
namespace {

constexpr int InputDescriptor = STDIN_FILENO;

// Each byte of Keys is one key code, pushed in order; the cast keeps codes above 127 as the same
// byte value.
void QueueKeys(const std::string& Keys) {
    for (char Key : Keys) Machine.TypeAhead.push_back(static_cast<std::uint8_t>(Key));
}

// One read of whatever has arrived, in one block. Returns the read's result.
ssize_t ReadBlock(std::string& Bytes) {
    // At most 4096 bytes per read call, and whatever is left waits for the next read. Bytes is
    // assigned only when something was read, so on an end or an error it keeps what it held
    // before.
    std::array<char, 4096> Block;
    const ssize_t Count = ::read(InputDescriptor, Block.data(), Block.size());
    if (Count > 0) Bytes.assign(Block.data(), static_cast<std::size_t>(Count));
    return Count;
}

// Reads one block from the terminal and decodes it; false at the end of the input.
bool ReadTerminalKeys(KeyboardState& Keyboard) {
    std::string Bytes;
    const ssize_t Count = ReadBlock(Bytes);
    // A count of 0 is the end of the input. EINTR and EAGAIN count as nothing read yet, so the
    // caller goes on waiting; any other error is treated as the end.
    if (Count == 0) return false;
    if (Count < 0) return errno == EINTR || errno == EAGAIN;
    std::string Keys;
    // The decoder is given the time so that it can hold back a sequence that may still be
    // incomplete until KeyDecoderDeadline.
    DecodeKeyBytes(Keyboard.Decoder, Bytes, ClockMs(), Keys);
    QueueKeys(Keys);
    return true;
}

void DecodeTimeouts(KeyboardState& Keyboard) {
    // A negative deadline means no sequence is pending. For example, with a deadline of 1050, a
    // clock of 1049 queues nothing, and a clock of 1050 decodes what is pending.
    const std::int64_t Deadline = KeyDecoderDeadline(Keyboard.Decoder);
    if (Deadline < 0) return;
    const std::int64_t Now = ClockMs();
    if (Now < Deadline) return;
    std::string Keys;
    DecodeKeyTimeout(Keyboard.Decoder, Now, Keys);
    QueueKeys(Keys);
}

void WaitForTerminalKey(TerminalHostState& Host, void (*BeforeBlock)()) {
    KeyboardState& Keyboard = Host.Keyboard;
    for (;;) {
        // BeforeBlock runs first on every turn, so signals are acted on before the queue is
        // checked. Keys queued before the call make it return at once.
        BeforeBlock();
        if (!Machine.TypeAhead.empty()) return;
        const std::int64_t Deadline = KeyDecoderDeadline(Keyboard.Decoder);
        // -1 blocks until input arrives. Otherwise the wait is the time left, clamped at 0: a
        // deadline of 1050 with a clock of 1070 gives 0, so the poll returns at once and the
        // timeout is decoded.
        const std::int64_t Timeout = Deadline < 0 ? -1 : std::max<std::int64_t>(0, Deadline - ClockMs());
        switch (WaitForDescriptor(Host.Signals, InputDescriptor, POLLIN, Timeout)) {
        case WaitOutcome::Ready:
            if (!ReadTerminalKeys(Keyboard)) EndProgram(ExitInputEnded);
            break;
        case WaitOutcome::TimedOut:
            DecodeTimeouts(Keyboard);
            break;
        // The loop goes round, so BeforeBlock acts on the signal that came.
        case WaitOutcome::Interrupted:
            break;
        }
    }
}

void WaitForPipedKey(TerminalHostState& Host, void (*BeforeBlock)()) {
    KeyboardState& Keyboard = Host.Keyboard;
    for (;;) {
        BeforeBlock();
        // Exactly one key is pushed per call, so redirected input is given one key per wait.
        // Machine.ReadingLine is handed to TakePipedKey.
        if (const auto Key = TakePipedKey(Keyboard.Piped, Machine.ReadingLine)) {
            Machine.TypeAhead.push_back(*Key);
            return;
        }
        // Any outcome but Ready goes round the loop again, so BeforeBlock runs before the next
        // block.
        if (WaitForDescriptor(Host.Signals, InputDescriptor, POLLIN, -1) != WaitOutcome::Ready) continue;
        std::string Bytes;
        const ssize_t Count = ReadBlock(Bytes);
        // An end, or a read error other than EINTR or EAGAIN, ends the program; the other two
        // errors wait again.
        if (Count > 0)
            AddPipedBytes(Keyboard.Piped, Bytes);
        else if (Count == 0 || (errno != EINTR && errno != EAGAIN))
            EndProgram(ExitInputEnded);
    }
}

}  // namespace

void OpenKeyboard(TerminalHostState& Host, bool InputIsTerminal, bool SetModes, bool Utf8, KeyTable Keys) {
    KeyboardState& Keyboard = Host.Keyboard;
    Keyboard.Terminal = InputIsTerminal;
    Keyboard.Decoder.Utf8 = Utf8;
    Keyboard.Decoder.Table = std::move(Keys);
    // Modes change only when this is a terminal, SetModes asks for it, and it could be taken.
    // Taking succeeds as well when the descriptor is already taken, and then the program's modes
    // are built from its present ones.
    if (InputIsTerminal && SetModes && TakeTerminal(Host.Taken, InputDescriptor, true)) {
        SetProgramModes(Host.Taken, InputDescriptor);
        Keyboard.ModesChanged = true;
    }
}

void CloseKeyboard(TerminalHostState& Host) {
    if (Host.Keyboard.ModesChanged) ReleaseTerminal(Host.Taken, InputDescriptor);
    // Cleared, so a second close does nothing.
    Host.Keyboard.ModesChanged = false;
}

void PauseKeyboard(TerminalHostState& Host) {
    // The terminal stays taken, so ResumeKeyboard can set the program's modes again.
    if (Host.Keyboard.ModesChanged) GiveBackModes(Host.Taken, InputDescriptor);
}

void ResumeKeyboard(TerminalHostState& Host) {
    if (Host.Keyboard.ModesChanged) ReapplyProgramModes(Host.Taken, InputDescriptor);
}

void PollKeyboard(TerminalHostState& Host) {
    KeyboardState& Keyboard = Host.Keyboard;
    // Redirected input returns here, so it never reaches the type-ahead queue.
    if (!Keyboard.Terminal) return;
    const std::int64_t Now = CoarseClockMs();
    // The same coarse millisecond as the last look skips the system calls.
    if (Now == Keyboard.LastPollMs) return;
    Keyboard.LastPollMs = Now;
    pollfd Watch{InputDescriptor, POLLIN, 0};
    // A zero-timeout poll never blocks. An end of the input found here is ignored, so the blocking
    // wait meets it instead. Timeouts are decoded even when nothing arrived.
    if (::poll(&Watch, 1, 0) > 0 && (Watch.revents & POLLIN) != 0) ReadTerminalKeys(Keyboard);
    DecodeTimeouts(Keyboard);
}

void WaitForKeyboard(TerminalHostState& Host, void (*BeforeBlock)()) {
    if (Host.Keyboard.Terminal)
        WaitForTerminalKey(Host, BeforeBlock);
    else
        WaitForPipedKey(Host, BeforeBlock);
}

}  // namespace orvex::platform

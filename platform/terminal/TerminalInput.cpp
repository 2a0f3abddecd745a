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
#include "platform/terminal/TerminalModes.h"
#include "platform/terminal/TerminalSignals.h"

namespace orvex::platform {
namespace {

constexpr int InputDescriptor = STDIN_FILENO;

struct KeyboardState {
    bool Terminal = false;      // standard input is a terminal
    bool ModesChanged = false;  // we put it into the key modes and owe it its modes as found
    KeyDecoder Decoder;
    PipedKeys Piped;
    std::int64_t LastPollMs = -1;  // coarse time of the last look at the terminal
};

KeyboardState Keyboard;

void QueueKeys(const std::string& Keys) {
    for (char Key : Keys) Machine.TypeAhead.push_back(static_cast<std::uint8_t>(Key));
}

// One read of whatever has arrived, in one block. Returns the read's result.
ssize_t ReadBlock(std::string& Bytes) {
    std::array<char, 4096> Block;
    const ssize_t Count = ::read(InputDescriptor, Block.data(), Block.size());
    if (Count > 0) Bytes.assign(Block.data(), static_cast<std::size_t>(Count));
    return Count;
}

// Reads one block from the terminal and decodes it; false at the end of the input.
bool ReadTerminalKeys() {
    std::string Bytes;
    const ssize_t Count = ReadBlock(Bytes);
    if (Count == 0) return false;
    if (Count < 0) return errno == EINTR || errno == EAGAIN;
    std::string Keys;
    DecodeKeyBytes(Keyboard.Decoder, Bytes, ClockMs(), Keys);
    QueueKeys(Keys);
    return true;
}

void DecodeTimeouts() {
    const std::int64_t Deadline = KeyDecoderDeadline(Keyboard.Decoder);
    if (Deadline < 0) return;
    const std::int64_t Now = ClockMs();
    if (Now < Deadline) return;
    std::string Keys;
    DecodeKeyTimeout(Keyboard.Decoder, Now, Keys);
    QueueKeys(Keys);
}

void WaitForTerminalKey(void (*BeforeBlock)()) {
    for (;;) {
        BeforeBlock();
        if (!Machine.TypeAhead.empty()) return;
        const std::int64_t Deadline = KeyDecoderDeadline(Keyboard.Decoder);
        const std::int64_t Timeout = Deadline < 0 ? -1 : std::max<std::int64_t>(0, Deadline - ClockMs());
        switch (WaitForDescriptor(InputDescriptor, POLLIN, Timeout)) {
        case WaitOutcome::Ready:
            if (!ReadTerminalKeys()) EndProgram(ExitInputEnded);
            break;
        case WaitOutcome::TimedOut:
            DecodeTimeouts();
            break;
        case WaitOutcome::Interrupted:
            break;
        }
    }
}

void WaitForPipedKey(void (*BeforeBlock)()) {
    for (;;) {
        BeforeBlock();
        if (const auto Key = TakePipedKey(Keyboard.Piped, Machine.ReadingLine)) {
            Machine.TypeAhead.push_back(*Key);
            return;
        }
        if (WaitForDescriptor(InputDescriptor, POLLIN, -1) != WaitOutcome::Ready) continue;
        std::string Bytes;
        const ssize_t Count = ReadBlock(Bytes);
        if (Count > 0)
            AddPipedBytes(Keyboard.Piped, Bytes);
        else if (Count == 0 || (errno != EINTR && errno != EAGAIN))
            EndProgram(ExitInputEnded);
    }
}

}  // namespace

void OpenKeyboard(bool InputIsTerminal, bool SetModes, bool Utf8, KeyTable Keys) {
    Keyboard = KeyboardState{};
    Keyboard.Terminal = InputIsTerminal;
    Keyboard.Decoder.Utf8 = Utf8;
    Keyboard.Decoder.Table = std::move(Keys);
    if (InputIsTerminal && SetModes && TakeTerminal(InputDescriptor, true)) {
        SetProgramModes(InputDescriptor);
        Keyboard.ModesChanged = true;
    }
}

void CloseKeyboard() {
    if (Keyboard.ModesChanged) ReleaseTerminal(InputDescriptor);
    Keyboard.ModesChanged = false;
}

void PauseKeyboard() {
    if (Keyboard.ModesChanged) GiveBackModes(InputDescriptor);
}

void ResumeKeyboard() {
    if (Keyboard.ModesChanged) ReapplyProgramModes(InputDescriptor);
}

void PollKeyboard() {
    if (!Keyboard.Terminal) return;
    const std::int64_t Now = CoarseClockMs();
    if (Now == Keyboard.LastPollMs) return;
    Keyboard.LastPollMs = Now;
    pollfd Watch{InputDescriptor, POLLIN, 0};
    if (::poll(&Watch, 1, 0) > 0 && (Watch.revents & POLLIN) != 0) ReadTerminalKeys();
    DecodeTimeouts();
}

void WaitForKeyboard(void (*BeforeBlock)()) {
    if (Keyboard.Terminal)
        WaitForTerminalKey(BeforeBlock);
    else
        WaitForPipedKey(BeforeBlock);
}

}  // namespace orvex::platform

// The terminal's keys from its terminfo entry: for terminals whose keys send different sequences,
// every key that the entry names (as tput reads it from the installed database) gives its PC key
// through the table the terminal host makes, also with a character typed right after it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/KeyDecoder.h"
#include "platform/KeySequences.h"
#include "platform/terminal/TerminfoKeys.h"

namespace orvex::platform {
namespace {

// The capability's string in the type's entry, as tput prints it; empty when the entry has none.
std::string TputString(const std::string& Type, const char* Capability) {
    std::string Bytes;
    if (FILE* Out = ::popen(("tput -T '" + Type + "' " + Capability + " 2>/dev/null").c_str(), "r")) {
        char Block[256];
        for (std::size_t Count; (Count = std::fread(Block, 1, sizeof Block, Out)) > 0;) Bytes.append(Block, Count);
        ::pclose(Out);
    }
    return Bytes;
}

std::string Decoded(const KeyTable& Table, const std::string& Bytes) {
    KeyDecoder Decoder;
    Decoder.Table = Table;
    std::string Keys;
    DecodeKeyBytes(Decoder, Bytes, 0, Keys);
    DecodeKeyTimeout(Decoder, EscapeTimeoutMs, Keys);
    return Keys;
}

class TerminalTypeKeys : public testing::TestWithParam<const char*> {};

TEST_P(TerminalTypeKeys, EveryKeyOfTheEntryIsItsPcKey) {
    const std::string Type = GetParam();
    const KeyTable Table = TerminalTypeKeyTable(Type.c_str());
    int Keys = 0;
    for (const KeyCapability& Capability : KeyCapabilities) {
        const std::string Bytes = TputString(Type, Capability.Name);
        // A key that sends no escape sequence (cons25's Delete sends DEL) is read as its byte.
        if (Bytes.size() < 2 || Bytes[0] != '\x1b') continue;
        std::string Key;
        AppendKey(Key, Capability.Key);
        EXPECT_EQ(Decoded(Table, Bytes), Key) << Capability.Name << " = " << testing::PrintToString(Bytes);
        EXPECT_EQ(Decoded(Table, Bytes + "x"), Key + "x") << Capability.Name;
        ++Keys;
    }
    EXPECT_GE(Keys, 4) << "tput found not even the arrows: is the terminfo entry of " << Type << " installed?";
}

INSTANTIATE_TEST_SUITE_P(Installed, TerminalTypeKeys,
                         testing::Values("xterm", "xterm-256color", "rxvt", "rxvt-unicode", "Eterm", "linux", "screen",
                                         "tmux-256color", "vt220", "vt52", "cons25", "sun"),
                         [](const auto& Info) {
                             std::string Name;
                             for (const char* Each = Info.param; *Each; ++Each)
                                 Name += std::isalnum(static_cast<unsigned char>(*Each)) ? *Each : '_';
                             return Name;
                         });

// A type the database does not know: the built-in sequences alone.
TEST(TerminalTypeKeys, UnknownTypeHasTheBuiltInTable) {
    const KeyTable Table = TerminalTypeKeyTable("orvex-no-such-terminal");
    ASSERT_EQ(Table.size(), BuiltInKeyTable().size());
    EXPECT_EQ(Decoded(Table, "\x1b[6~"), std::string({'\0', static_cast<char>(PcScan::PageDown)}));
}

}  // namespace
}  // namespace orvex::platform

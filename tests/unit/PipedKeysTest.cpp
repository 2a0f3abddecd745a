// Keys from redirected input: one key per byte, CR and LF alike, except the LF right after the CR
// that ended a typed line, even when the pair is split between two reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/PipedKeys.h"

namespace orvex::platform {
namespace {

struct PipedCase {
    const char* Name;
    std::vector<std::string> Blocks;  // the reads, in order
    std::string Reads;                // per key taken: 'k' a one-key read, 'l' a key of a typed line
    std::string Keys;
};

class PipedKeysTest : public testing::TestWithParam<PipedCase> {};

TEST_P(PipedKeysTest, GivesOneKeyPerByte) {
    PipedKeys Piped;
    std::string Keys;
    std::size_t Read = 0;
    for (const std::string& Block : GetParam().Blocks) {
        AddPipedBytes(Piped, Block);
        while (Read < GetParam().Reads.size()) {
            const auto Key = TakePipedKey(Piped, GetParam().Reads[Read] == 'l');
            if (!Key) break;
            Keys += static_cast<char>(*Key);
            ++Read;
        }
    }
    EXPECT_EQ(Keys, GetParam().Keys);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, PipedKeysTest,
    testing::Values(PipedCase{"EveryByteInOrder", {"1y q", std::string("\0\xff", 2)}, "kkkkkk", std::string("1y q\0\xff", 6)},
                    PipedCase{"CrLfAreTwoKeysForOneKeyReads", {"a\r\nb\r\n"}, "kkkkkk", "a\r\nb\r\n"},
                    PipedCase{"CrLfIsOneEndOfATypedLine", {"ab\r\nc\r\n"}, "lllll", "ab\rc\r"},
                    PipedCase{"CrLfSplitBetweenReads", {"a\r", "\nb"}, "llk", "a\rb"},
                    PipedCase{"TheLineEndsLfGoesBeforeAOneKeyRead", {"12\r\ny"}, "lllk", "12\ry"},
                    PipedCase{"LfEndedLineKeepsTheNextLf", {"a\n\nb"}, "llk", "a\n\n"},
                    PipedCase{"OnlyTheLfRightAfterTheCrGoes", {"a\r\r\n"}, "llk", "a\r\r"},
                    PipedCase{"EmptyReadsChangeNothing", {"", "a\r", "", "\n", "b"}, "llk", "a\rb"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace orvex::platform

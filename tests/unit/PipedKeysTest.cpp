// Keys from redirected input: one key per byte, the LF of a CR LF pair dropped even when the
// pair is split between two reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/PipedKeys.h"

namespace orvex::platform {
namespace {

struct PipedCase {
    const char* Name;
    std::vector<std::string> Blocks;  // the reads, in order
    std::string Keys;
};

class PipedKeysTest : public testing::TestWithParam<PipedCase> {};

TEST_P(PipedKeysTest, GivesOneKeyPerByte) {
    PipedKeys Piped;
    std::string Keys;
    for (const std::string& Block : GetParam().Blocks) {
        AddPipedBytes(Piped, Block);
        while (const auto Key = TakePipedKey(Piped)) Keys += static_cast<char>(*Key);
    }
    EXPECT_EQ(Keys, GetParam().Keys);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, PipedKeysTest,
    testing::Values(PipedCase{"EveryByteInOrder", {"1y q", std::string("\0\xff", 2)}, std::string("1y q\0\xff", 6)},
                    PipedCase{"CrLfIsOneCr", {"a\r\nb\r\n"}, "a\rb\r"},
                    PipedCase{"CrLfSplitBetweenReads", {"a\r", "\nb"}, "a\rb"},
                    PipedCase{"LoneLfStays", {"\n\na\n"}, "\n\na\n"},
                    PipedCase{"OnlyTheLfRightAfterACrGoes", {"\r\r\n\n"}, "\r\r\n"},
                    PipedCase{"LfAfterAnotherKeyStays", {"\r", "x\n"}, "\rx\n"},
                    PipedCase{"EmptyReadsChangeNothing", {"", "a\r", "", "\n"}, "a\r"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace orvex::platform

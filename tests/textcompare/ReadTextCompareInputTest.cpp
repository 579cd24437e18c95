// Reading a file whole into an engine input: every kind of file is read to its end, and nothing
// is read without bound.

#include "textcompare/TextDiffCommands.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace vl {
namespace {

std::string InputText(const CTextCompareInput& input) {
    return std::string(input.Data(), input.Size());
}

TEST(ReadTextCompareInput, ReadsEveryKindOfFileToItsEnd) {
    vltest::TempDir dir;
    const std::string text = "a line\n" + std::string(200000, 'x');
    CTextCompareInput input;
    std::string error;
    ASSERT_TRUE(ReadTextCompareInput(vltest::WriteFile(dir / "f", text), input, error)) << error;
    EXPECT_EQ(InputText(input), text);
    {
        const vltest::FifoFeeder feeder(dir / "fifo", text);
        ASSERT_TRUE(ReadTextCompareInput(dir / "fifo", input, error)) << error;
        EXPECT_EQ(InputText(input), text);
    }
    // A /proc file reports size 0.
    ASSERT_TRUE(ReadTextCompareInput("/proc/self/status", input, error)) << error;
    EXPECT_NE(InputText(input).find("Name:"), std::string::npos);
}

// /dev/zero never ends: like every other reader, this one stops at its limit with the same
// message, instead of growing until memory runs out.
TEST(ReadTextCompareInput, StopsAtTheLimitWithAMessage) {
    vltest::TempDir dir;
    CTextCompareInput input;
    std::string error;
    EXPECT_FALSE(ReadTextCompareInput("/dev/zero", input, error, /*maxStreamBytes=*/100000));
    EXPECT_EQ(error, "File too large");
    const std::string text(5000, 'p');
    {
        const vltest::FifoFeeder feeder(dir / "long", text);
        EXPECT_FALSE(ReadTextCompareInput(dir / "long", input, error, /*maxStreamBytes=*/4999));
        EXPECT_EQ(error, "File too large");
    }
    const vltest::FifoFeeder feeder(dir / "exact", text);
    ASSERT_TRUE(ReadTextCompareInput(dir / "exact", input, error, /*maxStreamBytes=*/5000));
    EXPECT_EQ(InputText(input), text);
}

}  // namespace
}  // namespace vl

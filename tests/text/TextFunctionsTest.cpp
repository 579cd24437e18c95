#include "text/TextFunctions.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace vl {
namespace {

using namespace std::string_literals;

struct KindCase {
    const char* name;
    std::string bytes;
    int kind;
};

class DetectFileKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(DetectFileKindTest, ClassifiesTheBytes) {
    vltest::TempDir dir;
    std::string path = vltest::WriteFile(dir / "f", GetParam().bytes);
    EXPECT_EQ(DetectFileKind(path), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DetectFileKindTest,
    testing::Values(KindCase{"Empty", "", 1}, KindCase{"PlainText", "a\r\nb\n", 1},
                    // 16-bit text is full of zero bytes, but its signature says it is text.
                    KindCase{"Utf16WithSignature", "\xFF\xFE" "a\0b\0"s, 1},
                    KindCase{"Utf16BeWithSignature", "\xFE\xFF\0a"s, 1},
                    KindCase{"Utf8SignatureThenNul", "\xEF\xBB\xBF\0"s, 1},
                    KindCase{"NulAsLastByte", "abc\0"s, 2},
                    KindCase{"NulInSecondBlock", std::string(4096, 'x') + "\0"s, 2},
                    KindCase{"NulJustPastAFullBlock", std::string(8192, 'x') + "\0"s, 2},
                    KindCase{"UnmarkedUtf16", "a\0b\0"s, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DetectFileKind, MissingOrUnreadablePathsAreUnknown) {
    vltest::TempDir dir;
    EXPECT_EQ(DetectFileKind(""), -1);
    EXPECT_EQ(DetectFileKind(dir / "missing"), -1);
    EXPECT_EQ(DetectFileKind(dir.path().string()), -1);
}

}  // namespace
}  // namespace vl

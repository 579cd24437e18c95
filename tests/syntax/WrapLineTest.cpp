#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "syntax/SyntaxParser.h"

namespace {

std::vector<int> Wrap(std::string_view line, int width, const vl::WrapMetrics& metrics = {}) {
    const vl::CSyntaxParserPlain parser;
    std::vector<int> positions;
    const int count = parser.WrapLine(line, width, &positions, metrics);
    EXPECT_EQ(count, static_cast<int>(positions.size()));
    EXPECT_EQ(parser.WrapLine(line, width, nullptr, metrics), count);
    return positions;
}

TEST(WrapLineTest, BreaksAfterLastBlankOrInsideLongWords) {
    EXPECT_EQ(Wrap("aaaa bbbb cccc", 10), (std::vector<int>{10}));
    EXPECT_EQ(Wrap("aaaa bbbb cccc", 7), (std::vector<int>{5, 10}));
    EXPECT_EQ(Wrap("abcdefghij", 4), (std::vector<int>{4, 8}));
    EXPECT_EQ(Wrap("short", 80), (std::vector<int>{}));
    EXPECT_EQ(Wrap("", 3), (std::vector<int>{}));
    EXPECT_EQ(Wrap("no wrap at all", 0), (std::vector<int>{}));
}

TEST(WrapLineTest, TabAdvancesToNextStop) {
    vl::WrapMetrics metrics;
    metrics.tabSize = 4;
    EXPECT_EQ(Wrap("\tab", 5, metrics), (std::vector<int>{1}));
    EXPECT_EQ(Wrap("a\tb", 5, metrics), (std::vector<int>{}));
}

TEST(WrapLineTest, MultiByteCharactersUseTheViewsWidth) {
    vl::WrapMetrics metrics;
    metrics.averageCharWidth = 8;
    metrics.charWidth = [](std::string_view ch) { return ch.size() > 2 ? 16 : 8; };
    // Three ideographs of two cells each; a row may break after any of them.
    EXPECT_EQ(Wrap("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 4, metrics), (std::vector<int>{6}));
    // A two-byte letter is one cell and never split from its trail byte.
    EXPECT_EQ(Wrap("ab\xC3\xA9"
                   "cd",
                   3, metrics),
              (std::vector<int>{4}));
}

}  // namespace

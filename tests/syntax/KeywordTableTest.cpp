/*
 * Checks that the keyword table matches whole words only, follows its case rule, and still finds
 * every entry and rejects near misses when it holds many words.
 */
#include "syntax/KeywordTable.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using vl::CKeywordTable;

TEST(KeywordTableTest, WholeWordsOnlyWithTheTablesCaseRule) {
    // LPTSTR is listed twice and Size still reports 6, so duplicates are counted rather than
    // merged.
    constexpr std::string_view words[] = {"int", "if", "LPTSTR", "__asm", "LPTSTR", "x-y"};
    const CKeywordTable exact(words, /*caseSensitive=*/true);
    const CKeywordTable anyCase(words, /*caseSensitive=*/false);
    EXPECT_EQ(exact.Size(), 6u);
    const struct {
        const char* word;
        bool exact;
        bool anyCase;
    } cases[] = {
        {"int", true, true},    {"INT", false, true},    {"in", false, false},
        {"intx", false, false}, {"lptstr", false, true}, {"LPTSTR", true, true},
        {"__asm", true, true},  {"_asm", false, false},  {"x-y", true, true},
        {"", false, false},     {"i", false, false},     {"IF", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(exact.Contains(c.word), c.exact) << c.word;
        EXPECT_EQ(anyCase.Contains(c.word), c.anyCase) << c.word;
    }
    // A default-constructed table contains no words.
    EXPECT_FALSE(CKeywordTable().Contains("int"));
}

// Enough words for many to share slots: every one is found and no near miss is.
TEST(KeywordTableTest, FindsEveryWordOfALargeTable) {
    std::vector<std::string> storage;
    // The words are w0, w7, w14 up to w4193; probing W0 to W4199 in upper case checks that case is
    // ignored and that the six numbers between two words all miss.
    for (int i = 0; i < 600; ++i)
        storage.push_back("w" + std::to_string(i * 7));
    const std::vector<std::string_view> words(storage.begin(), storage.end());
    const CKeywordTable table(words, /*caseSensitive=*/false);
    for (int i = 0; i < 600 * 7; ++i)
        ASSERT_EQ(table.Contains("W" + std::to_string(i)), i % 7 == 0) << i;
}

}  // namespace

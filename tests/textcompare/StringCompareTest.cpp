/*
 * Tests the inline differences that CStringCompare finds between two lines, and the row helpers
 * built on it. In every expected value, the four numbers read as left start, right start, left end
 * and right end. The ends are inclusive, and an end one below its start marks an empty side. For
 * example, "a  " against "a" gives {1,1,2,0}: the two spaces at columns 1 and 2 on the left, and
 * nothing on the right. Positions count bytes, yet a multi-byte character is never split: "café"
 * against "cafe" gives {3,3,4,3}.
 */
#include "textcompare/StringCompare.h"

#include <gtest/gtest.h>

#include "AlignedSides.h"

namespace vl {
namespace {

using Diffs = std::vector<STRINGDIFFERENCE>;

struct InlineCase {
    const char* name;
    std::string left;
    std::string right;
    uint32_t methods;
    bool narrow;
    Diffs expected;
};

class InlineDifferences : public testing::TestWithParam<InlineCase> {};

TEST_P(InlineDifferences, AreTheStretchesThatDiffer) {
    const InlineCase& c = GetParam();
    // With narrow true, a differing word is cut down to the characters that differ. In "foo(bar)",
    // {4,4,6,6} shrinks to {6,6,6,6}. With narrow false, whole words are kept.
    CStringCompare compare(StringCompareSettingsFromMethods(c.methods, c.narrow));
    EXPECT_EQ(compare.Compare(c.left, c.right), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InlineDifferences,
    testing::Values(
        InlineCase{"OneWord", "a b c", "a x c", 0, true, {{2, 2, 2, 2}}},
        InlineCase{"PunctuationSplitsWords", "foo(bar)", "foo(baz)", 0, false, {{4, 4, 6, 6}}},
        InlineCase{"NarrowedToTheLastCharacter", "foo(bar)", "foo(baz)", 0, true,
                   {{6, 6, 6, 6}}},
        InlineCase{"LineAgainstEmpty", "abc", "", 0, true, {{0, 0, 2, -1}}},
        InlineCase{"CaseIgnored", "Hello", "HELLO", 0x10000, true, {}},
        InlineCase{"CaseCounts", "Hello", "HELLO", 0, true, {{1, 1, 4, 4}}},
        InlineCase{"WhitespaceIgnoredBetweenWords", "a  b", "a b", 0x2, true, {}},
        InlineCase{"TrailingSpacesDiffer", "a  ", "a", 0, true, {{1, 1, 2, 0}}},
        InlineCase{"LeadingSpacesDiffer", "  a", "a", 0, true, {{0, 0, 1, -1}}},
        InlineCase{"WordAddedInTheMiddle", "a c", "a b c", 0, true, {{2, 2, 1, 2}}},
        InlineCase{"MultiByteCharacterIsOne", "caf\xC3\xA9", "cafe", 0, true, {{3, 3, 4, 3}}},
        InlineCase{"NothingInCommon", "x y", "p q", 0, false, {{0, 0, 2, 2}}},
        InlineCase{"SameLines", "int x = 1;", "int x = 1;", 0, true, {}}),
    [](const testing::TestParamInfo<InlineCase>& info) { return info.param.name; });

// Runs a full two-sided comparison, then asks for the inline differences row by row. Row 0 is
// identical and row 2 stands opposite a ghost row.
TEST(InlineDifferences, OnlyChangedRowsHaveThemAndAWholeLineAgainstNothingIsNotShown) {
    vltest::TempDir dir;
    CTextCompareObject left, right;
    vltest::LoadSide(left, dir, "l", "same\nint x = 1;\nonly left\nend");
    vltest::LoadSide(right, dir, "r", "same\nint x = 2;\nend");
    CTextCompareContext context(&left, &right);
    context.Run();
    EXPECT_TRUE(RowInlineDifferences(left, right, 0, 0, true).empty());
    const Diffs changed = RowInlineDifferences(left, right, 1, 0, true);
    // "int x = 1;" against "int x = 2;" differs only at column 8.
    EXPECT_EQ(changed, (Diffs{{8, 8, 8, 8}}));
    // Both lines are 10 long, and a single changed column is worth showing.
    EXPECT_TRUE(ShowsInlineDifferences(changed, 10, 10));
    // The row opposite a ghost row is unique, not changed.
    EXPECT_TRUE(RowInlineDifferences(left, right, 2, 0, true).empty());
    // A whole 10-column line, 0 to 9, against an empty one (end -1) is not shown as an inline
    // difference.
    EXPECT_FALSE(ShowsInlineDifferences({{0, 0, 9, -1}}, 10, 0));
}

}  // namespace
}  // namespace vl

// The section list: counting trivial sections and finding sections by row.

#include "textcompare/TextDiffSectionList.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

// Gives both sides the same row range, so left and right row numbers agree in these tests; every
// other field keeps its default.
CTextDiffSection Rows(int first, int last, TextDiffKind kind) {
    CTextDiffSection s;
    s.firstLeftRow = s.firstRightRow = first;
    s.lastLeftRow = s.lastRightRow = last;
    s.kind = kind;
    return s;
}

// Rows 2-3 changed, 6-6 trivial, 9-11 changed.
CTextDiffSectionList ThreeSections() {
    CTextDiffSectionList list;
    list.Append(Rows(2, 3, TextDiffKind::Changed));
    list.Append(Rows(6, 6, TextDiffKind::Trivial));
    list.Append(Rows(9, 11, TextDiffKind::Changed));
    return list;
}

TEST(TextDiffSectionList, CountsAndEditing) {
    CTextDiffSectionList list = ThreeSections();
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetLastIndex(), 2);
    EXPECT_EQ(list.GetTrivialCount(), 1);
    // Index 3 is one past the last; reads outside the list return a default section instead of
    // failing.
    EXPECT_EQ(list.GetAt(3), CTextDiffSection{});
    EXPECT_EQ(list.GetAt(-1), CTextDiffSection{});

    // Marking the first section trivial makes two trivial ones, and RemoveTrivial then leaves only
    // the 9-11 section, now at index 0.
    list.SetAt(0, Rows(2, 3, TextDiffKind::Trivial));
    EXPECT_EQ(list.GetTrivialCount(), 2);
    list.RemoveTrivial();
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetTrivialCount(), 0);
    EXPECT_EQ(list.GetAt(0).firstLeftRow, 9);

    list.SetEndsWithoutLineFeed(true, false);
    EXPECT_TRUE(list.LeftEndsWithoutLineFeed());
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    // Clear resets the line-feed flags as well as the sections.
    EXPECT_FALSE(list.LeftEndsWithoutLineFeed());
}

TEST(TextDiffSectionList, FindsSectionsByRow) {
    const CTextDiffSectionList list = ThreeSections();
    // Each case gives a row, then the expected index from FindSectionAtRow, FindNextChanged and
    // FindPreviousChanged, with -1 for none. Next changed is the first changed section starting at
    // or after the row, and previous changed is the last one starting before it. So row 3 lies in
    // section 0, its next changed is 2 (the trivial 6-6 section is skipped) and its previous is 0.
    // Row 5 falls in a gap, so its own section is -1.
    const struct {
        int row, at, next, previous;
    } cases[] = {
        {0, -1, 0, -1},  {2, 0, 0, -1},  {3, 0, 2, 0},  {5, -1, 2, 0},  {6, 1, 2, 0},
        {9, 2, 2, 0},    {11, 2, -1, 2}, {12, -1, -1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(list.FindSectionAtRow(c.row), c.at);
        EXPECT_EQ(list.FindNextChanged(c.row), c.next);
        EXPECT_EQ(list.FindPreviousChanged(c.row), c.previous);
    }
}

}  // namespace
}  // namespace vl

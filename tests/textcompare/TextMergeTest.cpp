// Merging differences between the two sides of a text comparison.

#include "textcompare/TextMerge.h"

#include <gtest/gtest.h>

#include "AlignedSides.h"
#include "textcompare/TextMethods.h"

namespace vl {
namespace {

using vltest::RealText;

struct Compared {
    // Loads both texts into files of `dir` and compares them with `methods`; `dir` is declared
    // first so it exists before the body uses it.
    Compared(std::string_view leftText, std::string_view rightText, uint32_t methods = 0) {
        vltest::LoadSide(left, dir, "l", leftText);
        vltest::LoadSide(right, dir, "r", rightText);
        context.SetMethods(methods, "");
        context.Run();
    }
    // Reads the section list of the last compare, so an edit made since then is not reflected in
    // it.
    CTextDiffSection Section(int i) const { return context.Sections().GetAt(i); }
    vltest::TempDir dir;
    CTextCompareObject left, right;
    CTextCompareContext context{&left, &right};
};

TEST(TextMerge, CopyingADifferenceMakesTheDestinationEqual) {
    const struct {
        const char* name;
        const char* left;
        const char* right;
        bool fromLeft;
        const char* expected = nullptr;  // when not the whole source
    } cases[] = {
        // The right keeps two rows, replaced by the left's lines; its three extra rows go.
        {"TwoLinesOverFive", "x\na\nb\ny", "x\n1\n2\n3\n4\n5\ny", true},
        // Every ghost row on the left becomes the real row opposite it.
        {"IntoGhostRows", "x\ny", "x\n1\n2\ny", false},
        {"OverAFirstRowOfGhosts", "a\nb", "x\na\nb", false},
        {"RemovingLinesAtTheStart", "a\nb", "x\ny\na\nb", true},
        {"AtTheEndWithoutFinalBreak", "a\nb", "a\nc\nd", true},
        // Only the differing row is copied, with its own line ending.
        {"LineEndingIsCopiedToo", "a\r\nb\r\nc\r\n", "a\nB\nc\n", true, "a\nb\r\nc\n"},
        {"FinalBreakAgainstNone", "a\n", "a", true},
    };
    // Each case copies every section in one direction, then checks the text, a fresh compare and
    // one undo.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Compared sides(c.left, c.right);
        ASSERT_GE(sides.context.Sections().GetCount(), 1);
        CTextCompareObject& destination = c.fromLeft ? sides.right : sides.left;
        const std::string before = RealText(destination);
        ASSERT_TRUE(CopySections(sides.left, sides.right, sides.context.Sections(), 0,
                                 sides.context.Sections().GetLastIndex(), c.fromLeft, nullptr));
        // Without `expected`, the destination must end up as the whole source text.
        EXPECT_EQ(RealText(destination), c.expected ? c.expected : c.fromLeft ? c.left : c.right);
        sides.context.Run();
        // A new compare of the merged sides must find no differences at all.
        EXPECT_EQ(sides.context.Sections().GetCount(), 0);
        // One undo puts the destination back as it was.
        ASSERT_TRUE(destination.UndoStep(nullptr, nullptr));
        EXPECT_EQ(RealText(destination), before);
        EXPECT_FALSE(destination.HasUndoStep());
    }
}

TEST(TextMerge, CopyAllOfFiveDifferencesIsOneUndoStep) {
    // Five separate differences; one CopySections over indexes 0 to 4 must still make a single
    // undo step.
    Compared sides("a\n1\nb\n2\nc\n3\nd\n4\ne\n5\nf", "a\nb\nX\nc\nY\nd\ne\nZ\nW\nf");
    ASSERT_EQ(sides.context.Sections().GetCount(), 5);
    ASSERT_TRUE(CopySections(sides.left, sides.right, sides.context.Sections(), 0, 4, false,
                             nullptr));
    EXPECT_EQ(RealText(sides.left), RealText(sides.right));
    ASSERT_TRUE(sides.left.UndoStep(nullptr, nullptr));
    EXPECT_EQ(RealText(sides.left), "a\n1\nb\n2\nc\n3\nd\n4\ne\n5\nf");
    EXPECT_FALSE(sides.left.HasUndoStep());
}

TEST(TextMerge, AnEditedDifferenceIsNotMerged) {
    Compared sides("a\nb\nc", "a\nB\nc");
    // Editing the right side after the compare leaves the section out of date.
    ASSERT_TRUE(sides.right.InsertTextAt(nullptr, {1, 1}, "!", nullptr, 0, true));
    // Once its text is edited, the section no longer matches the compare, so copy and insert both
    // refuse and the edit stays as typed.
    EXPECT_FALSE(SectionStillCompared(sides.left, sides.right, sides.Section(0)));
    EXPECT_FALSE(CopySections(sides.left, sides.right, sides.context.Sections(), 0, 0, true,
                              nullptr));
    EXPECT_FALSE(InsertSection(sides.left, sides.right, sides.Section(0), true, nullptr));
    EXPECT_EQ(RealText(sides.right), "a\nB!\nc");
}

TEST(TextMerge, InsertingADifferenceAddsItsLinesAfterIt) {
    Compared sides("a\nb\nc", "a\nB\nc");
    // The left's "b" is added after the right's "B", which stays.
    ASSERT_TRUE(InsertSection(sides.left, sides.right, sides.Section(0), true, nullptr));
    EXPECT_EQ(RealText(sides.right), "a\nB\nb\nc");
    Compared atEnd("a\nb", "a\nB");
    // The right side has no final break, so one is added after "B" for the inserted line to follow
    // it.
    ASSERT_TRUE(InsertSection(atEnd.left, atEnd.right, atEnd.Section(0), true, nullptr));
    EXPECT_EQ(RealText(atEnd.right), "a\nB\nb");
}

TEST(TextMerge, DeletingADifferentBlockTakesItsRows) {
    Compared sides("a\nb\nc\nd", "a\nd");
    // Deletes the left rows of section 0, "b" and "c".
    ASSERT_TRUE(DeleteSectionRows(sides.left, sides.Section(0), true, nullptr));
    EXPECT_EQ(RealText(sides.left), "a\nd");
    // The pane's last row is deleted to its end.
    Compared atEnd("a\nb", "a\n");
    ASSERT_TRUE(DeleteSectionRows(atEnd.left, atEnd.Section(0), true, nullptr));
    EXPECT_EQ(RealText(atEnd.left), "a\n");
}

TEST(TextMerge, CopyingASelectionReplacesTheSameRange) {
    Compared sides("one two\nthree", "one TWO\nthree");
    // Positions are column then row: columns 4 to 7 of row 0 hold the word that differs, and only
    // it is replaced.
    ASSERT_TRUE(CopySelection(sides.left, {4, 0}, {7, 0}, sides.right, {4, 0}, {7, 0}, nullptr));
    EXPECT_EQ(RealText(sides.right), "one two\nthree");
    EXPECT_TRUE(sides.right.UndoStep(nullptr, nullptr));
    EXPECT_EQ(RealText(sides.right), "one TWO\nthree");
}

TEST(TextMerge, NavigationStopsAtTheEnds) {
    // The sections are rows 1 and 3 on each side, the right side having ghost rows there.
    Compared sides("a\n1\nb\n2\nc\nd\ne", "a\nb\nc\nd\ne");
    const CTextDiffSectionList& list = sides.context.Sections();
    ASSERT_EQ(list.GetCount(), 2);
    // With no current section (-1) the search starts from the row; from a current section at an
    // end, the result stays on that section instead of becoming -1.
    EXPECT_EQ(NextDifference(list, -1, 0), 0);
    EXPECT_EQ(NextDifference(list, -1, 2), 1);
    EXPECT_EQ(NextDifference(list, 1, 0), 1);
    EXPECT_EQ(NextDifference(list, -1, 6), -1);  // below the last section
    EXPECT_EQ(PreviousDifference(list, -1, 6), 1);
    EXPECT_EQ(PreviousDifference(list, 0, 6), 0);
    EXPECT_EQ(PreviousDifference(list, -1, 0), -1);
    int first = 0, last = 0;
    // Rows 0 to 4 hold both sections; rows 2 to 2 hold none, shown by first past last.
    SectionsWithinRows(list, 0, 4, &first, &last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
    SectionsWithinRows(list, 2, 2, &first, &last);
    EXPECT_GT(first, last);
}

TEST(TextMerge, ScrollingShowsTheSectionFiveRowsBelowTheTop) {
    CTextDiffSection section;
    section.firstLeftRow = 40;
    section.lastLeftRow = 44;
    // The wanted top is five rows above the first row, 40 - 5 = 35, and -1 means no scrolling is
    // needed.
    EXPECT_EQ(ScrollTopForSection(section, 30, 30), -1);  // well inside
    EXPECT_EQ(ScrollTopForSection(section, 36, 30), 35);  // too close to the top
    EXPECT_EQ(ScrollTopForSection(section, 20, 25), 35);  // too close to the bottom
    section.firstLeftRow = 2;
    // 2 - 5 is below the first row, so the top stops at 0.
    EXPECT_EQ(ScrollTopForSection(section, 10, 30), 0);
}

TEST(TextMerge, SwappingExchangesEverySectionsSides) {
    Compared sides("a\nb\nc", "a\nc");
    // Swaps a copy, so the context's own list is left unswapped.
    CTextDiffSectionList list = sides.context.Sections();
    SwapSectionSides(list);
    const CTextDiffSection s = list.GetAt(0);
    // Before the swap the right side had the ghost row at row 1; now the left has it and the right
    // has none (-1), and the left's line range is empty.
    EXPECT_EQ(s.leftGhostStart, 1);
    EXPECT_EQ(s.rightGhostStart, -1);
    EXPECT_EQ(s.lastLeftLine, s.firstLeftLine - 1);
}

TEST(TextMerge, JustDifferentRowsIncludeGhostAndTrivialRowsAndCannotBeEdited) {
    // With blank lines ignored, the blank left line is a trivial difference opposite a ghost row
    // on the right.
    Compared sides("a\nb\n\nc\nd", "a\nB\nc\nd", kTextIgnoreBlankLines);
    CSyntaxEditContext display;
    FillDisplayBuffer(sides.right, kShowDifferent, display);
    ASSERT_EQ(display.LineCount(), 2);  // B and the ghost row opposite the blank line
    EXPECT_TRUE(display.LineRecord(1)->Flags() & kLineGhost);
    EXPECT_TRUE(display.ReadOnlyFlag());
    EXPECT_FALSE(display.InsertTextAt(nullptr, {0, 0}, "x", nullptr, 0, true));
    // The identical rows on the left are "a", "c" and "d".
    FillDisplayBuffer(sides.left, kShowIdentical, display);
    EXPECT_EQ(display.LineCount(), 3);
}

}  // namespace
}  // namespace vl

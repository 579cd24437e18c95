// The aligned model: rows facing each other after a comparison, and ghost-aware editing.

#include <gtest/gtest.h>

#include "AlignedSides.h"

namespace vl {
namespace {

using vltest::DescribeRows;
using vltest::LoadSide;
using vltest::RealText;

// `rows` is the DescribeRows picture expected after Run. `fileName` sets the extension, which
// chooses the parser, so the comment cases use "a.c".
struct AlignCase {
    const char* name;
    std::string left;
    std::string right;
    uint32_t methods;
    int state;
    const char* rows;
    const char* fileName = "a.txt";
};

class Alignment : public testing::TestWithParam<AlignCase> {};

// Run compares and aligns. Alignment must not change the real text of either side, and both sides
// must keep the line-ending rule.
TEST_P(Alignment, RowsFaceEachOther) {
    const AlignCase& c = GetParam();
    vltest::TempDir dir;
    CTextCompareObject left, right;
    LoadSide(left, dir, std::string("l-") + c.fileName, c.left);
    LoadSide(right, dir, std::string("r-") + c.fileName, c.right);
    CTextCompareContext context(&left, &right);
    context.SetMethods(c.methods, "");
    context.Run();
    EXPECT_EQ(context.State(), c.state);
    EXPECT_EQ(context.GetResult(), c.state);
    EXPECT_EQ(DescribeRows(left, right), c.rows);
    EXPECT_EQ(RealText(left), c.left);
    EXPECT_EQ(RealText(right), c.right);
    vltest::ExpectLineEndingRule(left);
    vltest::ExpectLineEndingRule(right);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Alignment,
    testing::Values(
        AlignCase{"LineOnlyOnTheLeft", "a\nb\nc", "a\nc", 0, kResultDifferent,
                  "1 1 . .|2 - u g|3 2 . ."},
        AlignCase{"TwoLinesAgainstFive", "x\na\nb\ny", "x\n1\n2\n3\n4\n5\ny", 0,
                  kResultDifferent, "1 1 . .|2 2 c c|3 3 c c|- 4 g u|- 5 g u|- 6 g u|4 7 . ."},
        AlignCase{"CrlfAgainstLf", "a\r\nb\r\nc", "a\nb\nc", 0, kResultSimilar,
                  "1 1 t t|2 2 t t|3 3 . ."},
        AlignCase{"CrlfAgainstLfIgnoringLineEndings", "a\r\nb\r\nc", "a\nb\nc", 0x20000,
                  kResultIdentical, "1 1 . .|2 2 . .|3 3 . ."},
        AlignCase{"BlankLinesOnlyAreTrivial", "a\n\nb", "a\nb", 0x40000, kResultSimilar,
                  "1 1 . .|2 - t gt|3 2 . ."},
        AlignCase{"FinalLineBreakAgainstNone", "a\n", "a", 0, kResultDifferent,
                  "1 1 c c|2 - u g"},
        AlignCase{"FinalLineBreakHiddenByWhitespaceMethod", "a\n", "a", 0x20002,
                  kResultIdentical, "1 1 . .|2 - . x"},
        AlignCase{"MissingFinalEndingAgainstCrlf", "a\r\nb\r\n", "a\nb", 0x20000,
                  kResultDifferent, "1 1 . .|2 2 c c|3 - u g"},
        AlignCase{"EmptyAgainstTwoLines", "", "a\nb", 0, kResultDifferent, "1 1 c c|- 2 g u"},
        AlignCase{"BothEmpty", "", "", 0, kResultIdentical, "1 1 . ."},
        AlignCase{"CommentOnlyLineIsBlank", "a\n// note\nb", "a\nb", 0x80000 | 0x40000,
                  kResultSimilar, "1 1 . .|2 - t gt|3 2 . .", "a.c"},
        AlignCase{"CommentOnlyLineStillDiffersWithoutBlankLines", "a\n// note\nb", "a\nb",
                  0x80000, kResultDifferent, "1 1 . .|2 - u g|3 2 . .", "a.c"}),
    [](const testing::TestParamInfo<AlignCase>& info) { return info.param.name; });

// Sides compared from the given texts with no method.
struct ComparedSides {
    // Members are built in declaration order, so `context` already holds pointers to both sides
    // when this body loads and compares them.
    ComparedSides(std::string_view leftText, std::string_view rightText) {
        LoadSide(left, dir, "l", leftText);
        LoadSide(right, dir, "r", rightText);
        context.SetMethods(0, "");
        context.Run();
    }
    vltest::TempDir dir;
    CTextCompareObject left, right;
    CTextCompareContext context{&left, &right};
};

// Rows are a/a, b/ghost, c/c, d/X, ghost/Y, ghost/Z, e/e. So the first section sits on row 1 with
// a right ghost there, and the second spans right rows 3 to 5, with left ghosts from row 4. -1
// means the side has no ghost rows in that section.
TEST(Alignment, SectionsCarryTheirRowsAndGhostStarts) {
    ComparedSides sides("a\nb\nc\nd\ne", "a\nc\nX\nY\nZ\ne");
    const CTextCompareContext& context = sides.context;
    ASSERT_EQ(context.Sections().GetCount(), 2);
    const CTextDiffSection first = context.Sections().GetAt(0);
    EXPECT_EQ(first.firstLeftRow, 1);
    EXPECT_EQ(first.lastLeftRow, 1);
    EXPECT_EQ(first.leftGhostStart, -1);
    EXPECT_EQ(first.rightGhostStart, 1);
    const CTextDiffSection second = context.Sections().GetAt(1);
    EXPECT_EQ(second.firstRightRow, 3);
    EXPECT_EQ(second.lastRightRow, 5);
    EXPECT_EQ(second.leftGhostStart, 4);
    EXPECT_EQ(second.rightGhostStart, -1);
    EXPECT_EQ(sides.left.LineCount(), sides.right.LineCount());
}

// "b\n" goes in front of "c" on row 2, since row 1 is the ghost. Running again finds the sides
// equal, and no ghost row is left.
TEST(Alignment, RecomparingRebuildsTheGhostRows) {
    ComparedSides sides("a\nb\nc", "a\nc");
    ASSERT_TRUE(sides.right.InsertTextAt(nullptr, {0, 2}, "b\n", nullptr, 0, true));
    sides.context.Run();
    EXPECT_EQ(sides.context.State(), kResultIdentical);
    EXPECT_EQ(DescribeRows(sides.left, sides.right), "1 1 . .|2 2 . .|3 3 . .");
    EXPECT_EQ(sides.right.GhostRowCount(), 0);
}

// Typing into the ghost row turns it into a real row in place, so the row count stays 3. Undo
// turns it back into a ghost and clears the modified state.
TEST(GhostEditing, TypingIntoAGhostRowMakesItRealAndUndoMakesItAGhostAgain) {
    ComparedSides sides("a\nb\nc", "a\nc");
    ASSERT_TRUE(sides.right.IsGhostRow(1));
    TextPosition end;
    ASSERT_TRUE(sides.right.InsertTextAt(nullptr, {0, 1}, "x", &end, 0, true));
    EXPECT_EQ(end, (TextPosition{1, 1}));
    EXPECT_FALSE(sides.right.IsGhostRow(1));
    EXPECT_EQ(RealText(sides.right), "a\nx\nc");
    EXPECT_EQ(sides.right.LineCount(), 3);
    ASSERT_TRUE(sides.right.UndoStep(nullptr, nullptr));
    EXPECT_TRUE(sides.right.IsGhostRow(1));
    EXPECT_EQ(RealText(sides.right), "a\nc");
    EXPECT_FALSE(sides.right.IsModified());
    ASSERT_TRUE(sides.right.RedoStep(nullptr, nullptr));
    EXPECT_EQ(RealText(sides.right), "a\nx\nc");
}

// Three pasted lines fill three of the five ghost rows, so the row count stays 7 and "y" keeps row
// 6. After undo the right has five rows: three ghosts and "y", and the left's last two rows face
// nothing.
TEST(GhostEditing, PastingLinesIntoGhostRowsKeepsTheRowsBelowInPlace) {
    ComparedSides sides("x\n1\n2\n3\n4\n5\ny", "x\ny");
    ASSERT_EQ(sides.right.GhostRowCount(), 5);
    ASSERT_TRUE(sides.right.InsertTextAt(nullptr, {0, 1}, "p\nq\nr", nullptr, 0, true));
    EXPECT_EQ(sides.right.LineCount(), 7);
    EXPECT_EQ(sides.right.GhostRowCount(), 2);
    EXPECT_EQ(sides.right.RowOfRealLine(4), 6);  // "y" still faces "y"
    EXPECT_EQ(RealText(sides.right), "x\np\nq\nr\ny");
    ASSERT_TRUE(sides.right.UndoStep(nullptr, nullptr));
    // The two ghost rows the paste took are not put back.
    EXPECT_EQ(DescribeRows(sides.left, sides.right),
              "1 1 . .|2 - u g|3 - u g|4 - u g|5 2 u .|6 - u x|7 - . x");
    EXPECT_EQ(RealText(sides.right), "x\ny");
}

// Deleting from the start of row 1 to the start of row 2 removes "b" with its ending, leaving 4
// rows. Undo restores the row, but the left row no longer carries its changed mark.
TEST(GhostEditing, DeletingTheOnlyRealRowOfASectionIsUndoneWithItsGhostRows) {
    ComparedSides sides("a\nb\nc", "a\n1\n2\n3\nc");
    ASSERT_EQ(DescribeRows(sides.left, sides.right),
              "1 1 . .|2 2 c c|- 3 g u|- 4 g u|3 5 . .");
    ASSERT_TRUE(sides.left.DeleteRange(nullptr, {0, 1}, {0, 2}, 0, true));
    EXPECT_EQ(sides.left.LineCount(), 4);
    ASSERT_TRUE(sides.left.UndoStep(nullptr, nullptr));
    EXPECT_EQ(sides.left.LineCount(), 5);
    EXPECT_EQ(RealText(sides.left), "a\nb\nc");
    EXPECT_EQ(DescribeRows(sides.left, sides.right),
              "1 1 . .|2 2 . c|- 3 g u|- 4 g u|3 5 . .");
}

// Each Run rebuilds the rows between the two undos, so undo must locate its text without the row
// numbers it recorded.
TEST(GhostEditing, UndoAfterARecomparisonFindsItsText) {
    ComparedSides sides("a\nb\nc\nd", "a\nd");
    ASSERT_TRUE(sides.right.InsertTextAt(nullptr, {0, 2}, "c", nullptr, 0, true));
    ASSERT_TRUE(sides.right.InsertTextAt(nullptr, {1, 0}, "\nz", nullptr, 0, true));
    sides.context.Run();
    ASSERT_NE(RealText(sides.right), "a\nd");
    ASSERT_TRUE(sides.right.UndoStep(nullptr, nullptr));
    sides.context.Run();
    ASSERT_TRUE(sides.right.UndoStep(nullptr, nullptr));
    EXPECT_EQ(RealText(sides.right), "a\nd");
    EXPECT_FALSE(sides.right.IsModified());
}

// Rows 1 and 2 of the right are ghosts. Pasting at row 2 makes "x" real and gives it its own "\n".
// Undo brings back "a" with no ending.
TEST(GhostEditing, PastingAFinalLineBreakBelowTheLastLineKeepsIt) {
    ComparedSides sides("a\nb\nc", "a");
    ASSERT_TRUE(sides.right.IsGhostRow(2));
    ASSERT_TRUE(sides.right.InsertTextAt(nullptr, {0, 2}, "x\n", nullptr, 0, true));
    // The side has no line ending of its own yet, so "a" takes the default one.
    EXPECT_EQ(RealText(sides.right), "a\r\nx\n");
    ASSERT_TRUE(sides.right.UndoStep(nullptr, nullptr));
    EXPECT_EQ(RealText(sides.right), "a");
}

// Ghost row 1 adds nothing to the copy. Unspecified keeps each row's own ending, and Lf rewrites
// every ending to "\n".
TEST(GhostEditing, CopyingARangeSkipsGhostRowsAndEndsWithoutAFinalBreak) {
    ComparedSides sides("a\r\nb\r\nc\r\n", "a\r\nc\r\n");
    std::string text;
    sides.right.CopyRangeWithStyle({0, 0}, {0, 3}, &text, LineEndingStyle::Unspecified);
    EXPECT_EQ(text, "a\r\nc\r\n");
    sides.right.CopyRangeWithStyle({0, 0}, {0, 3}, &text, LineEndingStyle::Lf);
    EXPECT_EQ(text, "a\nc\n");
}

TEST(GhostEditing, SavingSkipsGhostRows) {
    ComparedSides sides("a\r\nb\r\nc", "a\r\nc");
    const std::string path = sides.dir / "saved";
    std::string error;
    // Saving writes only real rows. "c" is the last real line and has no ending, so the file ends
    // without a break.
    ASSERT_TRUE(sides.right.SaveText(path, false, &error, LineEndingStyle::Unspecified, true))
        << error;
    EXPECT_EQ(vltest::ReadFile(path), "a\r\nc");
}

}  // namespace
}  // namespace vl

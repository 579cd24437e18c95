/*
 * Checks that BuildComparableText turns a loaded side into exactly the text the comparison engine
 * is given. Each parameterized case writes its bytes to a temporary file, loads that file into a
 * CSyntaxEditContextEx and compares the built text with the expected string for the given method
 * bits. The cases show several rules: "\r\n" and "\r" both become "\n", and no final "\n" is added
 * when the file had none. Comments are removed only when the file's extension brings a parser, and
 * comment marks inside string literals stay. A second test builds a side in memory and shows that
 * rows marked as ghosts are left out.
 */
#include "textcompare/ComparableText.h"

#include <gtest/gtest.h>

#include "support/TestFiles.h"
#include "text/SyntaxEditContextEx.h"
#include "text/SyntaxTextLine.h"

namespace vl {
namespace {

struct ComparableCase {
    const char* name;
    const char* fileName;  // its extension chooses the parser
    std::string bytes;
    // Bit mask passed unchanged to BuildComparableText; 0 asks for no method, so only line endings
    // are changed.
    uint32_t methods;
    std::string expected;
};

// Empty fixture that exists only so that TEST_P can receive a ComparableCase.
class ComparableText : public testing::TestWithParam<ComparableCase> {};

TEST_P(ComparableText, IsWhatTheEngineSees) {
    const ComparableCase& c = GetParam();
    vltest::TempDir dir;
    CSyntaxEditContextEx side;
    std::string error;
    // 65001 is the UTF-8 code page. If the file does not load as text, the assertion ends the case
    // before anything is compared.
    ASSERT_TRUE(LoadedAsText(side.LoadText(vltest::WriteFile(dir / c.fileName, c.bytes), nullptr,
                                           LineEndingStyle::Unspecified, 65001, &error)));
    EXPECT_EQ(BuildComparableText(side, c.methods), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComparableText,
    testing::Values(
        ComparableCase{"EndingsNeverReachTheEngine", "a.txt", "a\r\nb\rc\n", 0, "a\nb\nc\n"},
        ComparableCase{"NoFinalEndingNoFinalFeed", "a.txt", "a\nb", 0, "a\nb"},
        ComparableCase{"EmptyFile", "a.txt", "", 0, ""},
        ComparableCase{"LeadingSpace", "a.txt", "  a \n\tb\n", 0x8, "a \nb\n"},
        ComparableCase{"TrailingSpaceAlsoOnTheLastLine", "a.txt", " a \nb\t", 0x10, " a\nb"},
        ComparableCase{"LineCommentBecomesEmpty", "a.c", "// note\nx = 1; // one\n", 0x80000,
                       "\nx = 1; \n"},
        ComparableCase{"BlockCommentOverSeveralLines", "a.c", "a /* one\ntwo\nthree */ b\n",
                       0x80000, "a \n\n b\n"},
        ComparableCase{"CommentsAndTrailingSpace", "a.c", "a /* x */\n", 0x80000 | 0x10,
                       "a\n"},
        ComparableCase{"CommentsWithoutAParserStay", "a.txt", "a // b\n", 0x80000, "a // b\n"},
        ComparableCase{"SlashesInAStringAreNoComment", "a.c", "s = \"http://x\";\n", 0x80000,
                       "s = \"http://x\";\n"},
        ComparableCase{"CommentMarksInAStringSpanningTheCut", "a.c",
                       "s = \"/* no */\"; /* yes */ t\n", 0x80000, "s = \"/* no */\";  t\n"},
        ComparableCase{"PythonHash", "a.py", "x = 1  # set\n# whole\ny = '#'\n", 0x80000,
                       "x = 1  \n\ny = '#'\n"},
        ComparableCase{"SqlDoubleDash", "a.sql", "select 1 -- one\n-- all\n", 0x80000,
                       "select 1 \n\n"}),
    [](const testing::TestParamInfo<ComparableCase>& info) { return info.param.name; });

TEST(ComparableTextGhosts, GhostLinesAreSkipped) {
    CSyntaxEditContextEx side;
    side.StartEmpty(LineEndingStyle::Lf);
    ASSERT_TRUE(side.InsertTextAt(nullptr, {0, 0}, "a\nghost\nb\nghost", nullptr, 0,
                                  /*addUndo=*/false));
    // Rows 1 and 3, both holding "ghost", are marked as ghost rows. After that, only "a" and "b"
    // are real text.
    side.MarkLine(1, kLineGhost, true, false, false);
    side.MarkLine(3, kLineGhost, true, false, false);
    // The result has no feed after "b", because the only row after it is a ghost and is skipped.
    EXPECT_EQ(BuildComparableText(side, 0), "a\nb");
}

}  // namespace
}  // namespace vl

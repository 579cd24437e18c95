// The line difference engine on small texts: trimming, whitespace modes, case, blank lines,
// patterns and the shape of the sections it delivers.

#include "textcompare/TextCompare.h"

#include "textcompare/IgnorePattern.h"
#include "textcompare/TextDiffCommands.h"
#include "textcompare/TextDiffSectionList.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

namespace vl {
namespace {

// One table row: two texts, the settings to apply and the expected command string. The whitespace
// mode is stored as a plain int and cast to WhitespaceMode in Compare; the rows use values 0 to 3.
struct EngineCase {
    const char* name;
    std::string left;
    std::string right;
    int whitespaceMode;  // the mode's number
    bool ignoreCase;
    bool ignoreBlankLines;
    const char* pattern;   // null: none
    const char* expected;  // the sections as commands, separated by spaces
};

// Builds a fresh engine for each case, so settings never carry over between rows, then joins
// FormatDiffCommand of each delivered section with single spaces. For example, an empty left
// against "a\nb\nc\n" gives the single string "0a1,3", and two sections give text like "2c2 4c4".
// A false result from Run is recorded as a failure, but the text is still returned and compared.
std::string Compare(const EngineCase& c, int tabSize = 4) {
    CTextCompare engine;
    engine.Settings().whitespaceMode = static_cast<WhitespaceMode>(c.whitespaceMode);
    engine.Settings().ignoreCase = c.ignoreCase;
    engine.Settings().ignoreBlankLines = c.ignoreBlankLines;
    engine.Settings().tabSize = tabSize;
    // When the row's pattern is null, ignorePattern is left unset, so those rows run with no
    // ignore pattern at all.
    if (c.pattern) engine.Settings().ignorePattern = std::make_shared<CIgnorePattern>(c.pattern);
    CTextDiffSectionList sections;
    EXPECT_TRUE(engine.Run(CTextCompareInput(c.left), CTextCompareInput(c.right), sections));
    std::string text;
    // The separator goes only between sections, so a run with no sections yields "", which is what
    // the rows for identical and empty texts expect.
    for (int i = 0; i < sections.GetCount(); ++i) {
        if (!text.empty()) text += ' ';
        text += FormatDiffCommand(sections.GetAt(i));
    }
    return text;
}

class EngineCases : public testing::TestWithParam<EngineCase> {};

TEST_P(EngineCases, DeliversTheExpectedSections) {
    EXPECT_EQ(Compare(GetParam()), GetParam().expected);
}

// The empty prefix and the name generator make each row's name field its test name, so names must
// be unique identifiers. With the default tab size of 4, a tab at column 0 reaches column 4, so
// "\tx" equals four spaces but not five. Two spaces followed by a tab also stop at column 4. A
// missing final line feed yields "2c2" under modes 0 and 1 and nothing under modes 2 and 3.
INSTANTIATE_TEST_SUITE_P(
    , EngineCases,
    testing::Values(
        EngineCase{"Identical", "a\nb\n", "a\nb\n", 0, false, false, nullptr, ""},
        EngineCase{"BothEmpty", "", "", 0, false, false, nullptr, ""},
        EngineCase{"EmptyAgainstLines", "", "a\nb\nc\n", 0, false, false, nullptr, "0a1,3"},
        EngineCase{"LinesAgainstEmpty", "a\nb", "", 0, false, false, nullptr, "1,2d0"},
        EngineCase{"MissingLineFeedExact", "a\nb", "a\nb\n", 0, false, false, nullptr, "2c2"},
        EngineCase{"MissingLineFeedTabs", "a\nb", "a\nb\n", 1, false, false, nullptr, "2c2"},
        EngineCase{"MissingLineFeedSpaceChange", "a\nb", "a\nb\n", 2, false, false, nullptr, ""},
        EngineCase{"MissingLineFeedAllSpace", "a\nb", "a\nb\n", 3, false, false, nullptr, ""},
        EngineCase{"BothMissingLineFeed", "a\nb", "a\nb", 0, false, false, nullptr, ""},
        EngineCase{"BothMissingLineFeedDiffer", "a\nb", "a\nc", 0, false, false, nullptr, "2c2"},
        EngineCase{"SpaceRunIsOneSpace", "a  b\n", "a b\n", 2, false, false, nullptr, ""},
        EngineCase{"TrailingSpaceIsNothing", "a b \n", "a b\n", 2, false, false, nullptr, ""},
        EngineCase{"LeadingSpaceCounts", " a\n", "a\n", 2, false, false, nullptr, "1c1"},
        EngineCase{"MixedRunsAreEqual", "x\ta  \t b\n", "x a\tb\t\n", 2, false, false, nullptr, ""},
        EngineCase{"AllSpaceIgnored", "a b\n", "ab\n", 3, false, false, nullptr, ""},
        EngineCase{"AllSpaceKeepsLetters", "a b\n", "ac\n", 3, false, false, nullptr, "1c1"},
        EngineCase{"TabIsFourSpaces", "\tx\n", "    x\n", 1, false, false, nullptr, ""},
        EngineCase{"TabReachesNextStop", "  \tx\n", "    x\n", 1, false, false, nullptr, ""},
        EngineCase{"TabShortOfStop", "\tx\n", "     x\n", 1, false, false, nullptr, "1c1"},
        // A carriage return goes back to column 0 and a backspace one column back, in the
        // comparison as in hashing (found by fuzz_textdiff).
        EngineCase{"TabAfterCarriageReturn", "x\r\tY\n", "x\r    Y\n", 1, false, false, nullptr,
                   ""},
        EngineCase{"TabAfterBackspace", "xy\b\tY\n", "xy\b   Y\n", 1, false, false, nullptr, ""},
        EngineCase{"TabExactCompare", "\tx\n", "    x\n", 0, false, false, nullptr, "1c1"},
        EngineCase{"CaseIgnored", "Abc\n", "abc\n", 0, true, false, nullptr, ""},
        EngineCase{"CaseCounts", "Abc\n", "abc\n", 0, false, false, nullptr, "1c1"},
        EngineCase{"CaseAndSpace", "A  B\n", "a b\n", 2, true, false, nullptr, ""},
        EngineCase{"CarriageReturnIsOrdinary", "a\r\n", "a\n", 0, false, false, nullptr, "1c1"},
        EngineCase{"CarriageReturnIsWhitespace", "a\r\n", "a\n", 2, false, false, nullptr, ""},
        EngineCase{"NulIsOrdinary", std::string("a\0b\n", 4), "a\n", 0, false, false, nullptr,
                   "1c1"},
        EngineCase{"BlankInsertionTrivial", "a\n\nb\n", "a\nb\n", 0, false, true, nullptr, "2d1 t"},
        EngineCase{"BlankBothSidesTrivial", "a\n\nb\n", "a\n\n\n\nb\n", 0, false, true, nullptr,
                   "2a3,4 t"},
        EngineCase{"BlankWithTextChanged", "a\n\n\nb\n", "a\nc\nb\n", 0, false, true, nullptr,
                   "2,3c2"},
        EngineCase{"SpacesAreNotBlank", "a\n  \nb\n", "a\nb\n", 0, false, true, nullptr, "2d1"},
        EngineCase{"SpacesAreNotBlankUnderSpaceChange", "a\n  \nb\n", "a\nb\n", 2, false, true,
                   nullptr, "2d1"},
        EngineCase{"BlankOffDeliversChanged", "a\n\nb\n", "a\nb\n", 0, false, false, nullptr,
                   "2d1"},
        EngineCase{"PatternOnAllLines", "a\n#x\nb\n", "a\n#y\n#z\nb\n", 0, false, false, "^#",
                   "2c2,3 t"},
        EngineCase{"PatternOnOneSideOnly", "a\n#x\nb\n", "a\nz\nb\n", 0, false, false, "^#", "2c2"},
        EngineCase{"PatternAnywhereInLine", "a\nxx#\nb\n", "a\nb\n", 0, false, false, "#", "2d1 t"},
        EngineCase{"PatternGroupAndAlternation", "a\nfoo\nb\n", "a\nbar\nb\n", 0, false, false,
                   "^\\(foo\\|bar\\)$", "2c2 t"},
        EngineCase{"PatternIsCaseSensitive", "a\nFOO\nb\n", "a\nb\n", 0, false, false, "foo",
                   "2d1"},
        EngineCase{"PatternThatDoesNotCompile", "a\n(\nb\n", "a\nb\n", 0, false, false, "\\(",
                   "2d1"},
        EngineCase{"BlankOrPattern", "a\n\n#\nb\n", "a\nb\n", 0, false, true, "^#", "2,3d1 t"},
        EngineCase{"ReplacementIsOneSection", "a\nb\nc\n", "a\nX\nY\nc\n", 0, false, false, nullptr,
                   "2c2,3"},
        EngineCase{"DuplicateLineAppended", "x\n", "x\nx\n", 0, false, false, nullptr, "1a2"},
        EngineCase{"SectionsInOrder", "a\nb\nc\nd\ne\n", "a\nB\nc\nD\ne\nf\n", 0, false, false,
                   nullptr, "2c2 4c4 5a6"},
        EngineCase{"InsertionSlidesToTheEnd", "p\na\nb\nq\n", "p\na\nb\na\nb\nq\n", 2, false, false,
                   nullptr, "3a4,5"},
        EngineCase{"SuffixDoesNotReachPrefix", "a\na\n", "a\na\na\n", 0, false, false, nullptr,
                   "2a3"},
        EngineCase{"PrefixStopsAtAddedLineFeed", "ab", "ab\nc\n", 0, false, false, nullptr,
                   "1c1,2"}),
    [](const testing::TestParamInfo<EngineCase>& info) { return info.param.name; });

// Line numbers in a section are zero-based, while the command "0a1,3" is one-based. An empty left
// range is written as last = first - 1, here 0 and -1. Ghost starts stay -1, and an insertion
// counts as Changed, not trivial.
TEST(TextCompare, SectionFieldsOfAnInsertion) {
    CTextCompare engine;
    CTextDiffSectionList sections;
    ASSERT_TRUE(engine.Run(CTextCompareInput(""), CTextCompareInput("a\nb\nc\n"), sections));
    ASSERT_EQ(sections.GetCount(), 1);
    CTextDiffSection expected;
    expected.firstLeftLine = 0;
    expected.lastLeftLine = -1;
    expected.firstRightLine = 0;
    expected.lastRightLine = 2;
    expected.leftGhostStart = -1;
    expected.rightGhostStart = -1;
    expected.kind = TextDiffKind::Changed;
    EXPECT_EQ(sections.GetAt(0), expected);
}

// The matched prefix "x" shifts both sides, so the inserted line starts at index 1 on each side.
// The left range is empty as 1..0, which formats as "1a2".
TEST(TextCompare, LineNumbersCountThePrefix) {
    CTextCompare engine;
    CTextDiffSectionList sections;
    ASSERT_TRUE(engine.Run(CTextCompareInput("x\n"), CTextCompareInput("x\nx\n"), sections));
    ASSERT_EQ(sections.GetCount(), 1);
    const CTextDiffSection s = sections.GetAt(0);
    EXPECT_EQ(s.firstLeftLine, 1);
    EXPECT_EQ(s.lastLeftLine, 0);
    EXPECT_EQ(s.firstRightLine, 1);
    EXPECT_EQ(s.lastRightLine, 1);
}

// Both the engine's own flags and the section list's flags record that only the left input lacks a
// final line feed.
TEST(TextCompare, ReportsInputsWithoutFinalLineFeed) {
    CTextCompare engine;
    CTextDiffSectionList sections;
    ASSERT_TRUE(engine.Run(CTextCompareInput("a\nb"), CTextCompareInput("a\nb\n"), sections));
    EXPECT_TRUE(engine.LeftIncomplete());
    EXPECT_FALSE(engine.RightIncomplete());
    EXPECT_TRUE(sections.LeftEndsWithoutLineFeed());
    EXPECT_FALSE(sections.RightEndsWithoutLineFeed());
}

// The pointer-and-length overload treats a null left buffer as empty text even though its length
// is 5, so the right line appears as a plain insertion.
TEST(TextCompare, BorrowedBuffersAndMissingBuffers) {
    CTextCompare engine;
    CTextDiffSectionList sections;
    const std::string right = "a\n";
    ASSERT_TRUE(engine.Run(nullptr, 5, right.data(), right.size(), sections));
    ASSERT_EQ(sections.GetCount(), 1);
    EXPECT_EQ(FormatDiffCommand(sections.GetAt(0)), "0a1");
}

// A receiver of its own, as the folder comparison counts sections without keeping them.
TEST(TextCompare, AnyReceiverGetsTheSections) {
    // Counts each AddSection call and discards the section.
    struct Counter : CTextDiffReceiver {
        int sections = 0;
        void AddSection(const CTextDiffSection&) override { ++sections; }
    } counter;
    CTextCompare engine;
    // With blank lines ignored, the left text gives a trivial "2d1 t" for its blank line and a
    // real "4c3" for c against d, so the count is 2.
    engine.Settings().ignoreBlankLines = true;
    ASSERT_TRUE(
        engine.Run(CTextCompareInput("a\n\nb\nc\n"), CTextCompareInput("a\nb\nd\n"), counter));
    EXPECT_EQ(counter.sections, 2);  // trivial sections count too
}

// A receiver that runs out of memory loses one section, not the ones after it.
TEST(TextCompare, SectionsAfterAFailedOneStillArrive) {
    // Throws bad_alloc on the first AddSection call only; every later call succeeds.
    struct Failing : CTextDiffReceiver {
        int calls = 0;
        bool endsReported = false;
        void AddSection(const CTextDiffSection&) override {
            if (++calls == 1) throw std::bad_alloc();
        }
        void SetEndsWithoutLineFeed(bool, bool) override { endsReported = true; }
    } receiver;
    CTextCompare engine;
    EXPECT_FALSE(engine.Run(CTextCompareInput("a\nb\nc\nd\ne\n"),
                            CTextCompareInput("A\nb\nC\nd\nE\n"), receiver));
    EXPECT_EQ(receiver.calls, 3);
    EXPECT_TRUE(engine.ReceiverFailed());
    EXPECT_TRUE(receiver.endsReported);
}

// Unlike texts large enough that the search gives up early still produce a consistent script:
// every line is either matched in order or inside exactly one section.
TEST(TextCompare, HeuristicsKeepTheScriptConsistent) {
    std::string left, right;
    unsigned seed = 7;
    // A linear congruential step with seed 7 makes the texts the same on every run; unsigned
    // overflow wraps by definition. The comma operator stores the new seed and returns its upper
    // bits mod 50, so each side draws from only 50 distinct lines and repeats them often.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) % 50; };
    for (int i = 0; i < 4000; ++i)
        left += "l" + std::to_string(next()) + "\n";
    for (int i = 0; i < 4000; ++i)
        right += "l" + std::to_string(next()) + "\n";
    CTextCompare engine;
    // Setting the floor to 1 gives this run the early give-up that the test is meant to exercise.
    engine.Settings().tooExpensiveFloor = 1;
    CTextDiffSectionList sections;
    ASSERT_TRUE(engine.Run(CTextCompareInput(left), CTextCompareInput(right), sections));
    // Each of these holds the first line after the previous section, which is where the next
    // matched run begins.
    int leftLine = 0, rightLine = 0;
    for (int i = 0; i < sections.GetCount(); ++i) {
        const CTextDiffSection s = sections.GetAt(i);
        // The matched run between sections must have the same length on both sides.
        EXPECT_EQ(s.firstLeftLine - leftLine, s.firstRightLine - rightLine);
        leftLine = s.lastLeftLine + 1;
        rightLine = s.lastRightLine + 1;
        // After the update, this checks that first <= last + 1, so a range may be empty but never
        // inverted.
        EXPECT_LE(s.firstLeftLine, leftLine);
        EXPECT_LE(s.firstRightLine, rightLine);
    }
    // The matched tail after the last section must also be the same length on both sides.
    EXPECT_EQ(4000 - leftLine, 4000 - rightLine);
}

// One mapping row: a methods bit mask and pattern text, with the settings expected from them.
struct MethodsCase {
    const char* name;
    uint32_t methods;
    const char* pattern;
    int whitespaceMode;
    bool ignoreCase;
    bool ignoreBlankLines;
    bool hasPattern;
};

class MethodsCases : public testing::TestWithParam<MethodsCase> {};

TEST_P(MethodsCases, MapToEngineSettings) {
    const MethodsCase& c = GetParam();
    // The tab size of 3 must pass through unchanged, whatever the bits are.
    const CTextCompareSettings s = TextCompareSettingsFromMethods(c.methods, c.pattern, 3);
    EXPECT_EQ(static_cast<int>(s.whitespaceMode), c.whitespaceMode);
    EXPECT_EQ(s.ignoreCase, c.ignoreCase);
    EXPECT_EQ(s.ignoreBlankLines, c.ignoreBlankLines);
    // Only whether a pattern object exists is checked, not what it matches.
    EXPECT_EQ(s.ignorePattern != nullptr, c.hasPattern);
    EXPECT_EQ(s.tabSize, 3);
}

// The rows with two bits set test precedence: 0x3 expects mode 3, 0x6 mode 2 and 0xC mode 1. The
// 0x18 row leaves the mode at 0. A pattern appears only with 0x100000 and non-empty text.
INSTANTIATE_TEST_SUITE_P(
    , MethodsCases,
    testing::Values(MethodsCase{"Nothing", 0x20000, "x", 0, false, false, false},
                    MethodsCase{"AllSpaceWinsOverDifferences", 0x3, "", 3, false, false, false},
                    MethodsCase{"SpaceDifferencesWinOverTabs", 0x6, "", 2, false, false, false},
                    MethodsCase{"TabsWithLeadingSpace", 0xC, "", 1, false, false, false},
                    MethodsCase{"LeadingTrailingOnlyAreNotEngine", 0x18, "", 0, false, false,
                                false},
                    MethodsCase{"CaseAndBlankLines", 0x50000, "", 0, true, true, false},
                    MethodsCase{"PatternNeedsText", 0x100000, "", 0, false, false, false},
                    MethodsCase{"PatternNeedsBit", 0x80000, "x", 0, false, false, false},
                    MethodsCase{"Pattern", 0x100000, "x", 0, false, false, true}),
    [](const testing::TestParamInfo<MethodsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vl

/*
 * Tests the rules for the word of text compare method bits. ToggleTextMethod flips one bit while
 * keeping the whitespace bits consistent and refuses the pattern bit without a pattern.
 * TextCompareSettingsFromMethods turns a word into compare settings. On the options page,
 * ChecksFromMethods and EnabledMethodBoxes give the box states, MethodsFromChecks reads back only
 * the enabled boxes, and AcceptMethodsPage decides the pattern and updates the recent pattern
 * list.
 */
#include "textcompare/TextMethods.h"

#include <gtest/gtest.h>

#include "platform/SettingsRecentList.h"
#include "textcompare/TextCompare.h"

namespace vl {
namespace {

// One toggle: the word before, the bit flipped, the pattern, the expected return value and the
// expected word after.
struct ToggleCase {
    uint32_t before;
    uint32_t bit;
    const char* pattern;
    bool toggled;
    uint32_t after;
};

TEST(TextMethods, ToggleKeepsTheWhitespaceGroupConsistent) {
    const ToggleCase cases[] = {
        // The wide methods clear the whole low half, and clear only themselves when on.
        {0x8 | 0x10 | 0x4 | kTextIgnoreCase, 0x1, "", true, 0x1 | kTextIgnoreCase},
        {0x1 | kTextIgnoreCase, 0x1, "", true, kTextIgnoreCase},
        {0x1, 0x2, "", true, 0x2},
        {0x2 | 0x20000, 0x2, "", true, 0x20000},
        // The narrow ones clear the wide ones and combine with each other.
        {0x1, 0x8, "", true, 0x8},
        {0x2 | 0x4, 0x10, "", true, 0x4 | 0x10},
        {0x4 | 0x8, 0x4, "", true, 0x8},
        // The others flip alone.
        {0x2, kTextIgnoreCase, "", true, 0x2 | kTextIgnoreCase},
        {kTextIgnoreLineEndings, kTextIgnoreLineEndings, "", true, 0},
        {0, kTextIgnoreBlankLines, "", true, kTextIgnoreBlankLines},
        {kTextIgnoreComments, kTextIgnoreComments, "", true, 0},
        // The pattern method needs a pattern; without one the word stays.
        {0, kTextIgnoreRegExp, "", false, 0},
        {kTextIgnoreRegExp, kTextIgnoreRegExp, "", false, kTextIgnoreRegExp},
        {0, kTextIgnoreRegExp, "^#", true, kTextIgnoreRegExp},
        // A bit that is not a method changes nothing.
        {0x2, 0x20, "", false, 0x2},
    };
    // Both the return value and the resulting word are checked, printed in hex to show which case
    // failed.
    for (const ToggleCase& c : cases) {
        uint32_t word = c.before;
        EXPECT_EQ(ToggleTextMethod(&word, c.bit, c.pattern), c.toggled)
            << std::hex << c.before << " ^ " << c.bit;
        EXPECT_EQ(word, c.after) << std::hex << c.before << " ^ " << c.bit;
    }
}

TEST(TextMethods, BothWideBitsCompareAsAllWhitespace) {
    // 0x3 sets both wide bits, which compares as all whitespace; 0x6, one wide bit with a narrow
    // one, compares as whitespace differences.
    EXPECT_EQ(TextCompareSettingsFromMethods(0x3, "", 4).whitespaceMode,
              WhitespaceMode::AllWhitespace);
    EXPECT_EQ(TextCompareSettingsFromMethods(0x6, "", 4).whitespaceMode,
              WhitespaceMode::WhitespaceDifferences);
    // The pattern is used only when its bit is set and the pattern is not empty.
    EXPECT_FALSE(TextCompareSettingsFromMethods(kTextIgnoreRegExp, "", 4).ignorePattern);
    EXPECT_TRUE(TextCompareSettingsFromMethods(kTextIgnoreRegExp, "x", 4).ignorePattern);
    EXPECT_FALSE(TextCompareSettingsFromMethods(0, "x", 4).ignorePattern);
}

TEST(TextMethods, PageGreysOutWhatTheWideMethodsCover) {
    // The 0x1 wide bit greys out every box but the last of the five, so its checked 0x8 box is
    // dropped: 0x1 | 0x8 | pattern reads back as 0x1 | pattern.
    TextMethodChecks checks = ChecksFromMethods(0x1 | 0x8 | kTextIgnoreRegExp);
    EXPECT_TRUE(checks.allWhitespace && checks.leadingWhitespace && checks.regExp);
    TextMethodEnables enables = EnabledMethodBoxes(checks);
    EXPECT_EQ(enables, (TextMethodEnables{false, false, false, false, true}));
    // A greyed-out box does not count, whatever it shows.
    EXPECT_EQ(MethodsFromChecks(checks), 0x1u | kTextIgnoreRegExp);

    // Under the 0x2 wide bit the 0x4 box is greyed, so only 0x2 reads back.
    checks = ChecksFromMethods(0x2 | 0x4);
    EXPECT_EQ(EnabledMethodBoxes(checks), (TextMethodEnables{true, false, false, false, false}));
    EXPECT_EQ(MethodsFromChecks(checks), 0x2u);

    // With no wide bit set, every narrow bit and every other method bit survives the round trip.
    checks = ChecksFromMethods(0x4 | 0x8 | 0x10 | 0x40000 | 0x10000 | 0x80000 | 0x20000);
    EXPECT_EQ(MethodsFromChecks(checks), 0x4u | 0x8 | 0x10 | 0x40000 | 0x10000 | 0x80000 | 0x20000);
}

TEST(TextMethods, PageStoresThePatternOnlyWhileItsBoxIsChecked) {
    CSettingsRecentList recent(kRecentTextPatterns);
    TextMethodChecks checks;
    // With the pattern box unchecked, the typed pattern is dropped, the previous one is kept and
    // nothing is added to the recent list.
    TextMethodsChoice choice = AcceptMethodsPage(checks, "typed", "kept", &recent);
    EXPECT_EQ(choice.pattern, "kept");
    EXPECT_TRUE(recent.Empty());

    checks.regExp = true;
    // Checked, the typed pattern is taken and added to the recent list.
    choice = AcceptMethodsPage(checks, "^#", "kept", &recent);
    EXPECT_EQ(choice.methods, kTextIgnoreRegExp);
    EXPECT_EQ(choice.pattern, "^#");
    ASSERT_EQ(recent.Size(), 1u);
    EXPECT_EQ(recent[0], "^#");

    // An empty typed pattern is taken as empty but not added to the list.
    choice = AcceptMethodsPage(checks, "", "kept", &recent);
    EXPECT_EQ(choice.pattern, "");
    EXPECT_EQ(recent.Size(), 1u);
}

}  // namespace
}  // namespace vl

/*
 * Tests the choice of row colour from a row's line flags, and the CTextCompareColors table: its
 * defaults taken from the platform colours and its round trip through a CSettingsStore.
 */
#include "textcompare/TextCompareColors.h"

#include <gtest/gtest.h>

#include "platform/SettingsStore.h"
#include "support/TestFiles.h"
#include "text/SyntaxTextLine.h"

namespace vl {
namespace {

// Reading the cases in order: changed outranks trivial and ghost, a trivial row is coloured only
// when trivial rows are highlighted, and trivial plus ghost gives the removed colour only under
// that same switch. A plain ghost row is removed, a unique row is inserted, and a row with no
// colour flag gets -1.
TEST(TextCompareColors, RowsTakeTheirColourByFlagsInOrder) {
    const struct {
        uint32_t flags;
        bool highlightTrivial;
        int index;
    } cases[] = {
        {0, true, -1},
        {kLineChanged | kLineTrivial | kLineGhost, false, kColorDifferent},
        {kLineTrivial, true, kColorTrivial},
        {kLineTrivial, false, -1},
        {kLineTrivial | kLineGhost, true, kColorRemoved},
        {kLineTrivial | kLineGhost, false, -1},
        {kLineGhost, false, kColorRemoved},
        {kLineUnique, false, kColorInserted},
        {kLineBookmark, true, -1},
    };
    // The flags are printed in hex, so a failing case can be told apart from the others.
    for (const auto& c : cases)
        EXPECT_EQ(RowColorIndex(c.flags, c.highlightTrivial), c.index) << std::hex << c.flags;
}

// The identical colour follows the platform window colour that is passed in, while the other
// defaults are fixed values.
TEST(TextCompareColors, DefaultsAndTheStoredTable) {
    PlatformColors dark;
    dark.window = 0x202020;
    CTextCompareColors colors(dark);
    EXPECT_EQ(colors.Color(kColorIdentical), 0x202020u);
    EXPECT_EQ(colors.Color(kColorDifferent), MakeColor(0xFF, 0xE0, 0xE0));
    EXPECT_EQ(colors.Color(kColorInlineText), MakeColor(0xFF, 0, 0));
    EXPECT_EQ(colors.Color(7), 0u);

    vltest::TempDir dir;
    {
        // The first store sits in its own scope, so it is gone before a second store opens the
        // same folder.
        CSettingsStore store(dir.path().string());
        colors.SetColor(kColorInserted, 0x123456);
        ASSERT_TRUE(colors.SaveColors(store));
    }
    CSettingsStore store(dir.path().string());
    // It is default-constructed and never sees the dark window colour. It still reports 0x202020
    // for identical rows, which shows that the whole table was saved, not only the colour that was
    // changed.
    CTextCompareColors loaded;
    EXPECT_TRUE(loaded.LoadColors(store));
    EXPECT_EQ(loaded.Color(kColorInserted), 0x123456u);
    EXPECT_EQ(loaded.Color(kColorIdentical), 0x202020u);
}

}  // namespace
}  // namespace vl

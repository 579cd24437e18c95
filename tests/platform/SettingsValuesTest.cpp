/*
 * Tests how font, colour table and recent-list settings are turned into stored text and read back
 * through a settings store kept in a temporary folder. The font cases show which fields a read
 * takes and which defaults it keeps. The colour table cases show that a read only succeeds when
 * the stored count matches the table size. The recent-list cases check ordering, capacity,
 * numbered keys and how gaps and repeats are handled when a list is read again.
 */
#include "platform/SettingsValues.h"

#include "platform/SettingsRecentList.h"
#include "platform/SettingsStore.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <array>

namespace vl {
namespace {

TEST(SettingsFont, MissingNumbersKeepTheirDefaults) {
    struct Case {
        const char* text;
        std::optional<FontSetting> font;
    };
    // Fields are read left to right and reading stops at the first one that is not a number.
    // Everything after that keeps the defaults 14, 400, 0 and 1, so "Mono||700" keeps 400 because
    // the empty size ends the read. An empty name gives no font at all.
    const Case cases[] = {
        {"Courier New|-13|700|1|0", FontSetting{"Courier New", -13, 700, 1, 0}},
        {"Consolas|16", FontSetting{"Consolas", 16, 400, 0, 1}},
        {"Mono", FontSetting{"Mono", 14, 400, 0, 1}},
        {"Mono|12|bold|1|0", FontSetting{"Mono", 12, 400, 0, 1}},  // reading stops at "bold"
        {"Mono||700", FontSetting{"Mono", 14, 400, 0, 1}},
        {"|12|700|0|1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseFont(c.text), c.font);
    }
    EXPECT_EQ(FormatFont({"DejaVu Sans Mono", 15, 700, 0, 1}), "DejaVu Sans Mono|15|700|0|1");
}

// A missing key and a value with an empty name both give the caller's fallback rather than a
// partial font. A value written by WriteFont reads back whole.
TEST(SettingsFont, AnUnreadableValueMeansTheOwnersDefault) {
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    const FontSetting fallback{"Monospace", 12, 400, 0, 1};
    EXPECT_EQ(ReadFont(store, "Fonts", "Screen", fallback), fallback);
    store.WriteProfileString("Fonts", "Screen", "|13|700");
    EXPECT_EQ(ReadFont(store, "Fonts", "Screen", fallback), fallback);
    ASSERT_TRUE(WriteFont(store, "Fonts", "Screen", {"Hack", 11, 700, 1, 0}));
    EXPECT_EQ(ReadFont(store, "Fonts", "Screen", fallback), (FontSetting{"Hack", 11, 700, 1, 0}));
}

TEST(SettingsColorTable, IsReadOnlyWhenTheCountMatches) {
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    const char* section = "Comparisons\\File\\Text\\Settings\\Colors";
    // The values 1 to 7 are markers, so the test can see which slots a read leaves untouched.
    const std::array<ColorRef, 7> builtIn = {1, 2, 3, 4, 5, 6, 7};
    std::array<ColorRef, 6> sixColors = {MakeColor(255, 0, 0), 0, 0, 0, 0, 0};
    ASSERT_TRUE(WriteColorTable(store, section, sixColors));
    // MakeColor(255, 0, 0) is stored with its first argument in the low byte, giving 0x0000FF.
    EXPECT_EQ(store.GetProfileInt(section, "Color00", -1), 0x0000FF);

    auto colors = builtIn;
    // The stored table has six entries and this table has seven, so the read fails and changes
    // nothing.
    EXPECT_FALSE(ReadColorTable(store, section, colors));
    EXPECT_EQ(colors, builtIn);

    store.WriteProfileInt(section, "Count", 7);  // right count, entry 06 missing
    // With the count right, each stored entry replaces its slot. Entry 06 is missing, so its slot
    // keeps the marker 7 from before.
    EXPECT_TRUE(ReadColorTable(store, section, colors));
    EXPECT_EQ(colors, (std::array<ColorRef, 7>{0x0000FF, 0, 0, 0, 0, 0, 7}));
}

TEST(SettingsColorTable, BoldFlagsTravelWithTheColours) {
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    const std::array<ColorRef, 3> colors = {0xFFFFFF, 0x808080, 0xFF0000};
    const std::array<bool, 3> bold = {false, true, false};
    ASSERT_TRUE(WriteColorTable(store, "Colors", colors, bold));
    // Bold flags are stored under their own numbered keys, and true is written as 1.
    EXPECT_EQ(store.GetProfileInt("Colors", "Bold01", -1), 1);
    std::array<ColorRef, 3> readColors{};
    std::array<bool, 3> readBold{};
    ASSERT_TRUE(ReadColorTable(store, "Colors", readColors, readBold));
    EXPECT_EQ(readColors, colors);
    EXPECT_EQ(readBold, bold);
}

TEST(SettingsRecentList, MostRecentFirstWithinItsCapacity) {
    // Capacity 3, traced: a gives [a], b gives [b,a], the empty entry is skipped, c gives [c,b,a].
    // Adding a again moves it to the front as [a,c,b], and d gives [d,a,c], dropping b.
    CSettingsRecentList list("Recent\\Files", 3);
    for (const char* entry : {"a", "b", "", "c", "a", "d"})
        list.Add(entry);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"d", "a", "c"}));
    // Remove(1) drops "a". Remove(7) is past the end and leaves the list as it is.
    list.Remove(1);
    list.Remove(7);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"d", "c"}));
}

TEST(SettingsRecentList, WritesItsEntriesAndDropsStaleOnes) {
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    const std::string odd = "/data/r\xE9sum\xE9 \xFF.txt";  // not UTF-8, as Linux names may be
    CSettingsRecentList list("Recent\\Files", 10);
    for (const std::string& entry : {std::string("/a"), std::string("/b"), odd})
        list.Add(entry);
    // The list is [odd, /b, /a], and keys are numbered from "1" with the most recent first, so "1"
    // holds odd.
    ASSERT_TRUE(list.Write(store));
    EXPECT_EQ(store.GetProfileString("Recent\\Files", "1", ""), odd);

    list.Remove(0);
    list.Remove(0);
    ASSERT_TRUE(list.Write(store));
    // After two removals only /a is left, and writing again deletes the keys above it.
    EXPECT_EQ(store.GetProfileString("Recent\\Files", "2", "gone"), "gone");

    store.WriteProfileString("Recent\\Files", "4", "/a");  // a gap and a repeat
    store.WriteProfileString("Recent\\Files", "5", odd);
    CSettingsRecentList again("Recent\\Files", 10);
    // Key "1" still holds /a, so the repeat /a at "4" is dropped. Keys "2" and "3" are missing,
    // but reading goes on and still takes odd from "5".
    again.Read(store);
    EXPECT_EQ(again.Entries(), (std::vector<std::string>{"/a", odd}));
}

}  // namespace
}  // namespace vl

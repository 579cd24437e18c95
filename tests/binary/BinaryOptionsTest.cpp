/*
 * Checks that the hex edit options and the binary comparer keep their settings in a settings store
 * rooted in a temporary folder. An empty store gives the defaults, stored row and group sizes are
 * brought into range on load, and values saved by one options object are read back by a fresh one.
 * The comparer reads when constructed and writes when destroyed, so its test ends the first
 * comparer's scope before looking in the store.
 */
#include "binary/BinaryCompareOptions.h"
#include "binary/HexEditOptions.h"

#include <gtest/gtest.h>

#include "platform/SettingsStore.h"
#include "support/TestFiles.h"

namespace vl {
namespace {

TEST(HexEditOptions, DefaultsAndStoredValuesBroughtIntoRange) {
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    CHexEditOptions options;
    options.Load(store);
    EXPECT_TRUE(options.uppercase);
    EXPECT_FALSE(options.decAddresses);
    EXPECT_TRUE(options.charArea);
    EXPECT_EQ(options.rowSize, 16);
    EXPECT_EQ(options.groupSize, 4);
    EXPECT_FALSE(options.backup);
    EXPECT_EQ(options.screenAnsi.face, "Courier New");
    EXPECT_EQ(options.screenOem.face, "Terminal");

    const char* section = CHexEditOptions::kSection;
    // Each row holds a stored row and group size and what Load must make of them: row sizes 1024
    // and 4 stay while 2000 and 3 become 4, and group sizes 2 and 9 stay while 1 and -5 become 2.
    struct {
        int rowSize, groupSize, expectedRow, expectedGroup;
    } const kCases[] = {{2000, 1, 4, 2}, {3, -5, 4, 2}, {1024, 2, 1024, 2}, {4, 9, 4, 9}};
    for (const auto& c : kCases) {
        store.WriteProfileInt(section, "RowSize", c.rowSize);
        store.WriteProfileInt(section, "GroupSize", c.groupSize);
        // A fresh object for each case, so nothing read for the previous case can carry over.
        CHexEditOptions read;
        read.Load(store);
        EXPECT_EQ(read.rowSize, c.expectedRow) << c.rowSize;
        EXPECT_EQ(read.groupSize, c.expectedGroup) << c.groupSize;
    }
}

TEST(HexEditOptions, ValuesColoursFontsAndRecentSearchesRoundTrip) {
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    CHexEditOptions options;
    options.backup = true;
    options.decAddresses = true;
    options.colors[CHexEditOptions::kChanged] = 0x123456;
    options.screenAnsi.height = 20;
    options.recentFind.Add("=needle");
    ASSERT_TRUE(options.Save(store));
    EXPECT_EQ(store.GetProfileInt(CHexEditOptions::kSection, "Backup", 0), 1);
    EXPECT_EQ(store.GetProfileInt(CHexEditOptions::kColorsSection, "Count", 0), 5);
    EXPECT_EQ(store.GetProfileString("Components\\HexEdit\\Recent\\Find", "1", ""), "=needle");
    CHexEditOptions read;
    read.Load(store);
    EXPECT_TRUE(read.backup);
    EXPECT_TRUE(read.decAddresses);
    EXPECT_EQ(read.colors[CHexEditOptions::kChanged], 0x123456u);
    EXPECT_EQ(read.screenAnsi.height, 20);
    EXPECT_EQ(read.recentFind.Entries(), std::vector<std::string>{"=needle"});
}

TEST(BinaryComparer, ReadsAtStartAndWritesWhenItGoes) {
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    const std::string existing = vltest::WriteFile(dir / "a.bin", "a");
    {
        // The inner scope runs the destructor, which is when the settings reach the store.
        CBinaryComparer comparer(&store);
        EXPECT_TRUE(comparer.autoRecompare);
        comparer.autoRecompare = false;
        comparer.AddRecentFile(0, existing);
        // Side 1 gets a path that does not exist and then an empty one; after the round trip its
        // list is empty while side 0 keeps its one existing file.
        comparer.AddRecentFile(1, dir / "missing.bin");
        comparer.AddRecentFile(1, "");
    }
    EXPECT_EQ(store.GetProfileInt("Comparisons\\File\\Binary\\Settings", "AutoRecompare", 1), 0);
    // The list at index 0 is stored under the section ending in 1, with its first entry at key
    // "1".
    EXPECT_EQ(store.GetProfileString("Comparisons\\File\\Binary\\Recent\\Files\\1", "1", ""),
              existing);
    CBinaryComparer again(&store);
    EXPECT_FALSE(again.autoRecompare);
    EXPECT_EQ(again.recentFiles[0].Size(), 1u);
    EXPECT_TRUE(again.recentFiles[1].Empty());
}

}  // namespace
}  // namespace vl

/*
 * Checks that the recent-comparisons list writes its entries to a file, creating the missing
 * folders on the way, reads them back newest first within the capacity, and reads a missing file
 * as an empty list.
 */
#include "app/ComparisonFileRecent.h"

#include <gtest/gtest.h>

#include "folder/FolderCompareOptionsEx.h"
#include "folder/FolderCompareParams.h"
#include "textcompare/TextCompareParams.h"
#include "support/TestFiles.h"

namespace vl {
namespace {

TEST(RecentComparisonsFile, WrittenIntoANewFolderAndReadBackInOrder) {
    vltest::TempDir dir;
    for (const char* name : {"a", "b", "c"})
        vltest::WriteFile(dir / name, name);
    const std::string path = dir / "data/varnaloft/MRU.cmp";  // its folder does not exist yet
    CFolderCompareOptionsEx defaults;

    // Capacity 2 and three adds, the third repeating the text request with a new right side. The
    // read shows that text first and the folder second, so the newest entry leads and the first
    // text falls off.
    CRecentComparisonList list(path, 2);
    CTextCompareParams text;
    text.sides[0].path = dir / "a";
    text.sides[1].path = dir / "b";
    list.Add(text);
    CFolderCompareParams folder;
    folder.sides[0].path = dir.path().string();
    folder.sides[1].path = dir.path().string();
    list.Add(folder);
    text.sides[1].path = dir / "c";
    list.Add(text);
    ASSERT_TRUE(list.Write(RecentComparisonsWriter()));

    // The new folder request starts from the defaults as they stand at reading.
    defaults.ignoreSubfolderDifferences = false;
    // A larger capacity on reading still gives only the entries the file holds.
    CRecentComparisonList again(path, 5);
    ASSERT_TRUE(again.Read(RecentComparisonsReader(defaults)));
    ASSERT_EQ(again.Entries().size(), 2u);  // cut to the first list's capacity
    EXPECT_TRUE(again.Entries()[0]->IsSameRequest(text));
    EXPECT_EQ(again.Entries()[1]->kind, CCompareParams::kFolder);
    EXPECT_EQ(static_cast<const CFolderCompareParams&>(*again.Entries()[1]).options,
              folder.options);
}

TEST(RecentComparisonsFile, AMissingFileReadsAsNoList) {
    vltest::TempDir dir;
    CFolderCompareOptionsEx defaults;
    CRecentComparisonList list(dir / "MRU.cmp", 5);
    // Read reports false for a missing file and leaves Entries empty.
    EXPECT_FALSE(list.Read(RecentComparisonsReader(defaults)));
    EXPECT_TRUE(list.Entries().empty());
}

}  // namespace
}  // namespace vl

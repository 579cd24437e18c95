/*
 * Checks that LoadDefaultFilters and SaveDefaultFilters carry a CFileFiltersEx through a
 * CSettingsStore kept in a temporary folder, under the section in kSection. Reading a fresh store
 * gives the defaults. Saving writes each field as text or a number, and reading back through a new
 * store restores the same filters.
 */
#include "folder/FilterSettings.h"

#include "folder/FilterText.h"
#include "platform/SettingsStore.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

constexpr const char* kSection = "Comparisons\\Folder\\Settings\\DefaultFilters";

TEST(DefaultFiltersTest, FreshStoreGivesDefaults) {
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    CFileFiltersEx filters;
    filters.file.exclude = "stale";
    // Loading sets every field, so the stale exclude set before the call is gone.
    LoadDefaultFilters(store, filters);
    CFileFiltersEx expected;
    expected.SetDefaults();
    EXPECT_TRUE(filters.Equals(expected));
    EXPECT_EQ(filters.file.include, "*");
}

TEST(DefaultFiltersTest, EveryFieldRoundTripsInItsStoredForm) {
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    CFileFiltersEx filters;
    filters.SetDefaults();
    filters.file.include = "*.c;*.h";
    filters.file.exclude = "old*";
    filters.file.timeFrom = ParseFilterDate("12-31-2006");
    filters.file.timeTo = ParseFilterDate("01-31-2007");
    // 3u << 30 fits in 32 unsigned bits but not in signed ones, so the stored int is cast back to
    // uint32_t for the comparison. 5ULL << 32 needs more than 32 bits and must still round-trip.
    filters.file.sizeMin = 3u << 30;  // above the signed 32-bit range
    filters.file.sizeMax = 5ULL << 32;
    filters.file.attributeExclude = kAttributeHidden | kAttributeReadOnly;
    filters.file.typeExclude = kTypeExcludeText | kTypeExcludeBinary;
    filters.folder.include = "src*";
    filters.folder.exclude = "bin";
    filters.folder.attributeExclude = kAttributeSystem;
    ASSERT_TRUE(SaveDefaultFilters(store, filters));

    // The "?" default would show through if a key had not been written. Dates are kept as
    // month-day-year, attributes as letters, and file types as names joined by ';'.
    EXPECT_EQ(store.GetProfileString(kSection, "FileTimeFrom", "?"), "12-31-2006");
    EXPECT_EQ(store.GetProfileString(kSection, "FileAttributesExclude", "?"), "RH");
    EXPECT_EQ(store.GetProfileString(kSection, "FileTypeExclude", "?"), "Text;Binary");
    EXPECT_EQ(store.GetProfileString(kSection, "FolderAttributesExclude", "?"), "S");
    EXPECT_EQ(static_cast<uint32_t>(store.GetProfileInt(kSection, "FileSizeMin", 0)), 3u << 30);

    // A second store over the same folder shows that the values reached the folder and not just
    // the first store.
    CSettingsStore reread(dir.path().string());
    CFileFiltersEx read;
    LoadDefaultFilters(reread, read);
    EXPECT_TRUE(read.Equals(filters));
    EXPECT_EQ(read.file.sizeMax, 5ULL << 32);
}

TEST(DefaultFiltersTest, UnsetFieldsAreWrittenEmptyAndReadAsUnset) {
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    CFileFiltersEx filters;
    filters.SetDefaults();
    ASSERT_TRUE(SaveDefaultFilters(store, filters));
    // Unset bounds are written as an empty date and a zero size.
    EXPECT_EQ(store.GetProfileString(kSection, "FileTimeTo", "?"), "");
    EXPECT_EQ(store.GetProfileInt(kSection, "FileSizeMax", -1), 0);

    // Values written by hand: a date that does not parse and empty texts leave the defaults.
    store.WriteProfileString(kSection, "FileTimeFrom", "31-12-2006");
    store.WriteProfileString(kSection, "FileNameInclude", "");
    store.WriteProfileString(kSection, "FileTypeExclude", "binary;junk");
    CFileFiltersEx read;
    LoadDefaultFilters(store, read);
    EXPECT_EQ(read.file.timeFrom, 0);
    EXPECT_EQ(read.file.include, "*");
    EXPECT_EQ(read.file.typeExclude, kTypeExcludeBinary);
}

}  // namespace
}  // namespace vl

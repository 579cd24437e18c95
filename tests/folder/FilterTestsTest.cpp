/*
 * Tests the single exclusion checks on names, times, sizes, attributes and file kinds. It also
 * tests ExcludesEntry, which sends a DirectoryEntry to the file or folder part of the filters by
 * its directory bit. Each check answers whether a value is excluded, so false means the value
 * passes. Times are compared as calendar seconds, while entries carry file times that FileTimeOf
 * builds from those seconds.
 */
#include "folder/FilterTests.h"

#include "folder/FilterText.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <set>

namespace vl {
namespace {

struct NameCase {
    const char* include;
    const char* exclude;
    const char* name;
    bool excluded;
};

// Names match without regard to case, and the match-case flag never changes that. A name passes
// the include list when one piece matches, and an empty list lets all names through, while a list
// of only empty pieces lets none through. A blank kept in " *.a" makes it miss "x.a". "[!a-c]*"
// excludes "Apple" because 'A' counts as within a-c. An include of "!*.bak" lets everything but
// *.bak through.
TEST(FilterNameTest, IncludeAndExcludeLists) {
    const NameCase cases[] = {
        {"*.txt;*.log", "old*", "a.TXT", false},
        {"*.txt;*.log", "old*", "oldlog.log", true},
        {"*.txt;*.log", "old*", "readme", true},
        // "*.*" as the whole list lets everything through; as one pattern it asks for a dot.
        {"*.*", "", "Makefile", false},
        {"*.*;*.c", "", "Makefile", true},
        {"*.*;*.c", "", "main.c", false},
        {"*", "", "Makefile", false},
        {"", "", "Makefile", false},
        // Blanks belong to the pattern; empty pieces are skipped.
        {" *.txt", "", "a.txt", true},
        {";;*.c;", "", "a.c", false},
        {";;", "", "a.c", true},
        {"*", ";;", "a.c", false},
        {"*", "*.o; *.a", "x.a", false},
        {"*", "*.o;*.a", "x.a", true},
        {"[!a-c]*", "", "Apple", true},
        {"[!a-c]*", "", "delta", false},
        {"!*.bak", "", "x.txt", false},
        {"!*.bak", "", "x.bak", true},
        {"*", "bin", "bin", true},
        {"*", "bin", "binary", false},
        {"*", "BIN", "bin", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.include) + " / " + c.exclude + " / " + c.name);
        CNameFilter filter;
        filter.include = c.include;
        filter.exclude = c.exclude;
        EXPECT_EQ(ExcludesName(filter, c.name), c.excluded);
        // Match case is kept with the filter but never changes matching.
        filter.matchCase = 1;
        EXPECT_EQ(ExcludesName(filter, c.name), c.excluded);
    }
}

// Returns seconds since the epoch for a local wall-clock time; tm_isdst = -1 lets mktime decide
// whether daylight saving applies.
int64_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// A date bound is the local midnight that starts its day, and that midnight is itself included. A
// timeTo of 01-31-2007 keeps that midnight but excludes 10:00 the same day, and timeFrom keeps it
// but excludes the second before. A zero bound is not applied.
TEST(FilterTimeTest, DateBoundsAreInclusiveMidnights) {
    CTimeFilter filter;
    filter.timeTo = ParseFilterDate("01-31-2007");
    EXPECT_TRUE(ExcludesTime(filter, LocalTime(2007, 1, 31, 10, 0, 0)));
    EXPECT_FALSE(ExcludesTime(filter, LocalTime(2007, 1, 31, 0, 0, 0)));
    EXPECT_FALSE(ExcludesTime(filter, LocalTime(1999, 1, 1, 0, 0, 0)));

    filter.timeTo = 0;
    filter.timeFrom = ParseFilterDate("01-31-2007");
    EXPECT_FALSE(ExcludesTime(filter, LocalTime(2007, 1, 31, 0, 0, 0)));
    EXPECT_TRUE(ExcludesTime(filter, LocalTime(2007, 1, 30, 23, 59, 59)));
    EXPECT_FALSE(ExcludesTime(filter, LocalTime(2030, 1, 1, 0, 0, 0)));
}

// 116444736000000000 is FileTimeOf(0): 11644473600 seconds of ten million ticks each. Leftover
// ticks are dropped, so 15 s plus 9999999 ticks gives 15. One tick before zero gives -1, so the
// division rounds down rather than toward zero.
TEST(FilterTimeTest, FileTimesBecomeCalendarSeconds) {
    EXPECT_EQ(FileTimeToCalendarTime(116444736000000000LL), 0);
    EXPECT_EQ(FileTimeToCalendarTime(116444736000000000LL + 15 * 10000000LL + 9999999), 15);
    EXPECT_EQ(FileTimeToCalendarTime(116444736000000000LL - 1), -1);
    EXPECT_EQ(FileTimeToCalendarTime(0), -11644473600);
}

// A fresh filter excludes no size from 0 to UINT64_MAX. Both bounds are inclusive, and the maximum
// is compared in 64 bits.
TEST(FilterSizeTest, BoundsAreInclusive) {
    CSizeFilter filter;
    EXPECT_FALSE(ExcludesSize(filter, 0));
    EXPECT_FALSE(ExcludesSize(filter, UINT64_MAX));
    filter.sizeMin = 1024;
    EXPECT_FALSE(ExcludesSize(filter, 1024));
    EXPECT_TRUE(ExcludesSize(filter, 1023));
    filter.sizeMax = 5ULL << 32;  // beyond 32 bits
    EXPECT_FALSE(ExcludesSize(filter, 5ULL << 32));
    EXPECT_TRUE(ExcludesSize(filter, (5ULL << 32) + 1));
}

// An empty mask excludes nothing; otherwise a single attribute bit shared with the mask is enough
// to exclude.
TEST(FilterAttributeTest, AnySharedBitExcludes) {
    CAttributeFilter filter;
    EXPECT_FALSE(ExcludesAttributes(filter, 0x27));
    filter.attributeExclude = kAttributeHidden | kAttributeSystem;
    EXPECT_TRUE(ExcludesAttributes(filter, kAttributeHidden | kAttributeReadOnly));
    EXPECT_FALSE(ExcludesAttributes(filter, kAttributeReadOnly | kAttributeArchive));
}

struct KindCase {
    uint32_t mask;
    int32_t kind;
    bool excluded;
};

// Kind -1 is excluded as soon as any file-type bit is set. The binary bit excludes kind 2 but not
// kind 1.
TEST(FilterKindTest, UnknownKindIsExcludedByAnyFileType) {
    const KindCase cases[] = {
        {0, -1, false},
        {kTypeExcludeBinary, 2, true},
        {kTypeExcludeBinary, 1, false},
        {kTypeExcludeBinary, -1, true},
        {kTypeExcludeText, -1, true},
        // The directory bit judges no file, whatever its kind.
        {kTypeExcludeDirectory, 1, false},
        {kTypeExcludeDirectory, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " kind " << c.kind);
        CTypeFilter filter;
        filter.typeExclude = c.mask;
        EXPECT_EQ(ExcludesKind(filter, c.kind), c.excluded);
    }
}

// Inverse of FileTimeToCalendarTime for whole seconds: it adds the gap between the epochs, then
// scales to ten million ticks per second.
int64_t FileTimeOf(int64_t calendarTime) {
    return (calendarTime + 11644473600LL) * 10000000LL;
}

DirectoryEntry Entry(const char* name, uint32_t attributes, uint64_t size = 0,
                     int64_t calendarTime = 1200000000) {
    DirectoryEntry entry;
    entry.name = name;
    entry.attributes = attributes;
    entry.size = size;
    entry.lastWriteTime = FileTimeOf(calendarTime);
    return entry;
}

// ExcludesEntry picks the folder part when kDirectory is set and the file part otherwise, so an
// exclude of "bin" in one part never hits an entry of the other kind.
TEST(FilterEntryTest, FilesAndFoldersGoToTheirOwnPart) {
    const uint32_t folder = DirectoryEntry::kDirectory;
    CFileFiltersEx folderExclude;
    folderExclude.SetDefaults();
    folderExclude.folder.exclude = "bin";
    CFileFiltersEx fileExclude;
    fileExclude.SetDefaults();
    fileExclude.file.exclude = "bin";

    EXPECT_TRUE(ExcludesEntry(folderExclude, Entry("bin", folder)));
    EXPECT_FALSE(ExcludesEntry(folderExclude, Entry("bin", 0)));
    EXPECT_FALSE(ExcludesEntry(fileExclude, Entry("bin", folder)));
    EXPECT_TRUE(ExcludesEntry(fileExclude, Entry("bin", 0)));
    // Each part on its own lets the other kind of entry through.
    EXPECT_FALSE(ExcludesEntry(fileExclude.file, Entry("bin", folder)));
    EXPECT_FALSE(ExcludesEntry(folderExclude.folder, Entry("bin", 0)));
}

// typeExclude is set for both text and binary, yet no file case here is excluded for its kind,
// because ExcludesEntry leaves the kind check out. Size 100 equals sizeMax and passes; 101 does
// not.
TEST(FilterEntryTest, EveryFileTestButTheKind) {
    CFileFiltersEx filters;
    filters.SetDefaults();
    filters.file.include = "*.c";
    filters.file.timeTo = ParseFilterDate("01-31-2007");
    filters.file.sizeMax = 100;
    filters.file.attributeExclude = kAttributeHidden;
    filters.file.typeExclude = kTypeExcludeText | kTypeExcludeBinary;
    const int64_t early = ParseFilterDate("01-01-2007");
    const int64_t late = ParseFilterDate("02-01-2007");
    struct Case {
        DirectoryEntry entry;
        bool excluded;
    };
    const Case cases[] = {
        {Entry("a.c", 0, 100, early), false},
        {Entry("a.h", 0, 100, early), true},
        {Entry("a.c", 0, 100, late), true},
        {Entry("a.c", 0, 101, early), true},
        {Entry("a.c", kAttributeHidden, 1, early), true},
        // Folders meet only the folder part: no size or name rule of the files applies.
        {Entry("big.h", DirectoryEntry::kDirectory, 1000, late), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.name + " " + std::to_string(c.entry.size));
        EXPECT_EQ(ExcludesEntry(filters, c.entry), c.excluded);
    }

    // The folder part has its own attribute and time bounds. A hidden folder is excluded, and with
    // timeFrom at February 1 an early folder goes while a late one stays.
    filters.folder.attributeExclude = kAttributeHidden;
    filters.folder.timeFrom = late;  // honoured, though nothing fills it in practice
    EXPECT_TRUE(ExcludesEntry(filters, Entry("d", DirectoryEntry::kDirectory | kAttributeHidden)));
    EXPECT_TRUE(ExcludesEntry(filters, Entry("d", DirectoryEntry::kDirectory, 0, early)));
    EXPECT_FALSE(ExcludesEntry(filters, Entry("d", DirectoryEntry::kDirectory, 0, late)));
}

// Names starting with a dot count as hidden in this listing. .hidden.c and .git fall to the
// attribute rules, big.c to the size bound, notes.txt to the include list and bin to the folder
// exclude, which leaves a.c and src.
TEST(FilterEntryTest, ListingOfARealFolder) {
    vltest::TempDir dir;
    vltest::WriteFile(dir / "a.c", "int a;");
    vltest::WriteFile(dir / "big.c", std::string(2000, 'x'));
    vltest::WriteFile(dir / ".hidden.c", "");
    vltest::WriteFile(dir / "notes.txt", "");
    for (const char* folder : {"src", "bin", ".git"})
        ASSERT_EQ(mkdir((dir / folder).c_str(), 0755), 0);
    CFileFiltersEx filters;
    filters.SetDefaults();
    filters.file.include = "*.c";
    filters.file.sizeMax = 1024;
    filters.file.attributeExclude = kAttributeHidden;
    filters.folder.exclude = "bin";
    filters.folder.attributeExclude = kAttributeHidden;

    std::vector<DirectoryEntry> entries;
    ASSERT_TRUE(ReadDirectoryEntries(dir.path().string(), entries));
    std::set<std::string> kept;
    for (const DirectoryEntry& entry : entries)
        if (!ExcludesEntry(filters, entry)) kept.insert(entry.name);
    EXPECT_EQ(kept, (std::set<std::string>{"a.c", "src"}));
}

}  // namespace
}  // namespace vl

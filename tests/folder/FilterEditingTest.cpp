/*
 * Covers the helpers between the filter editor and CFileFiltersEx: size bounds in kilobytes,
 * include lists left empty, the file types found under two trees, and the actions that include or
 * exclude chosen types.
 */
#include "folder/FilterEditing.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "folder/FilterTests.h"
#include "support/TestFiles.h"

namespace vl {
namespace {

TEST(FilterEditing, KilobyteBoundsAndEmptiedIncludeLists) {
    // Converting bytes to kilobytes drops the remainder, so 2047 gives 1; the way back multiplies
    // by 1024 in 64 bits.
    EXPECT_EQ(SizeBoundToKilobytes(2047), 1u);
    EXPECT_EQ(KilobytesToSizeBound(1), 1024u);
    EXPECT_EQ(KilobytesToSizeBound(uint64_t{8} << 20), uint64_t{8} << 30) << "no 32-bit wrap";
    EXPECT_EQ(FileIncludeFromEditor(""), "*.*");
    EXPECT_EQ(FolderIncludeFromEditor(""), "*");
    EXPECT_EQ(FileIncludeFromEditor("*.c"), "*.c");
}

TEST(FilterEditing, FileTypesOfBothTreesDriveTheNameLists) {
    vltest::TempDir dir;
    std::filesystem::create_directories(dir / "l/deep/er");
    std::filesystem::create_directories(dir / "r");
    for (const char* name : {"l/a.c", "l/deep/er/b.H", "l/Makefile", "r/c.C", "r/d.h", "r/e.txt"})
        vltest::WriteFile(dir / name, "x");
    // The link from r back to l lies in the walk's way. Still only three types come out, since c.C
    // and d.h add nothing beyond *.c and *.H, and Makefile adds no type.
    ASSERT_EQ(::symlink((dir / "l").c_str(), (dir / "r/loop").c_str()), 0);
    const std::vector<std::string> types = CollectFileTypes({dir / "l", dir / "r"});
    EXPECT_EQ(types, (std::vector<std::string>{"*.c", "*.H", "*.txt"}));

    CFileFiltersEx filters;
    filters.file.sizeMin = 5;
    IncludeOnlyFileTypes(filters, {"*.c", "*.H"});
    EXPECT_EQ(filters.file.include, "*.c;*.H");
    EXPECT_EQ(filters.file.exclude, "");
    EXPECT_FALSE(ExcludesName(filters.file, "x.h"));
    EXPECT_TRUE(ExcludesName(filters.file, "x.txt"));
    // Excluding a type resets the include list to "*.*" and leaves the type to the exclude list.
    ExcludeFileTypes(filters, {"*.txt"});
    EXPECT_EQ(filters.file.include, "*.*");
    EXPECT_TRUE(ExcludesName(filters.file, "x.txt"));
    IncludeAllFileTypes(filters);
    EXPECT_EQ(filters.file.include, "*.*");
    EXPECT_EQ(filters.file.sizeMin, 0u);
}

}  // namespace
}  // namespace vl

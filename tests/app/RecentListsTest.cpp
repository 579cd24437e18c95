/*
 * Tests the two recent lists. CRecentFileListEx keeps file paths for menus and the settings store.
 * CRecentComparisonList keeps whole text comparison requests and hands them to Read and Write
 * callbacks. The file-list tests cover shortened display paths, numbered menu texts, the ten-entry
 * limit, a re-added file moving to the front, and byte-exact storage of names that are not UTF-8.
 * The comparison-list tests cover duplicate requests, relative paths, cutting to capacity on
 * write, and where the list's file lives by default.
 */
#include "app/RecentComparisonList.h"
#include "app/RecentFileListEx.h"
#include "textcompare/TextCompareParams.h"

#include "platform/SettingsStore.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace vl {
namespace {

// Paths within 30 characters are unchanged. Longer ones lose middle folders to "...", keeping a
// first folder when it fits, and a file name alone too long for the limit is shown bare. The last
// case is 23 characters but 37 bytes, so the limit counts characters.
TEST(RecentFileList, PathsAreShortenedToThirtyCharacters) {
    struct Case {
        const char* path;
        const char* shown;
    };
    const Case cases[] = {
        {"/home/ann/notes.txt", "/home/ann/notes.txt"},
        {"/home/ann/projects/varnaloft/src/main.cpp", "/home/.../src/main.cpp"},
        {"/home/ann/projects/a/very-long-file-name.txt", ".../very-long-file-name.txt"},
        {"/home/ann/an-extremely-long-file-name-indeed.txt",
         "an-extremely-long-file-name-indeed.txt"},
        {"relative/folder/deeper/still/file.txt", "relative/.../still/file.txt"},
        {"/h/"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9/x.txt",
         "/h/"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9/x.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AbbreviatePath(c.path, 30), c.shown) << c.path;
}

// Ten entries are added oldest first, so /f1 ends at index 0. Menu numbers run 1 to 9 and then 0
// for the tenth, and an index past the end gives an empty string.
TEST(RecentFileList, MenuTextsAreNumberedWithAmpersandsDoubled) {
    CRecentFileListEx list(kRecentFiles);
    for (int i = 10; i >= 1; --i)
        list.Add("/f" + std::to_string(i) + (i == 1 ? "&b" : ""));
    EXPECT_EQ(list.MenuText(0), "&1 /f1&&b");
    EXPECT_EQ(list.MenuText(8), "&9 /f9");
    EXPECT_EQ(list.MenuText(9), "&0 /f10");
    EXPECT_EQ(list.MenuText(10), "");
}

// AddIfExists refuses a missing file and an empty path. Of twelve files added, only the newest ten
// stay.
TEST(RecentFileList, KeepsTenExistingFilesAndReadsThemBack) {
    vltest::TempDir dir;
    CSettingsStore store(dir / "config");
    CRecentFileListEx list(kRecentComparisonFiles);
    EXPECT_FALSE(list.AddIfExists(dir / "missing.cmp"));
    EXPECT_FALSE(list.AddIfExists(""));
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(list.AddIfExists(vltest::WriteFile(dir / (std::to_string(i) + ".cmp"), "")));
    // The list keeps the spelling just given, even though it names the same file as 3.cmp.
    EXPECT_TRUE(list.AddIfExists(dir.path().string() + "/./3.cmp"));  // the same file moves up
    ASSERT_EQ(list.Size(), 10u);
    EXPECT_EQ(list[0], dir.path().string() + "/./3.cmp");
    EXPECT_EQ(list[1], dir / "11.cmp");
    ASSERT_TRUE(list.Write(store));

    CRecentFileListEx again(kRecentComparisonFiles);
    again.Read(store);
    EXPECT_EQ(again.Entries(), list.Entries());
    // Keys are numbered from 1, so key "10" holds the oldest entry. After 3.cmp moves up, the
    // order is 3, 11, 10 … 4, 2, so key "10" holds 2.cmp.
    EXPECT_EQ(store.GetProfileString("Recent\\Comparisons", "10", ""), dir / "2.cmp");
}

// Linux file names may hold bytes that are not UTF-8; the list gives them back unchanged.
TEST(RecentFileList, ANameThatIsNotUtf8ComesBackByteForByte) {
    vltest::TempDir dir;
    const std::string latin1 = vltest::WriteFile(dir / "caf\xE9 & 100%.txt", "x\n");
    CRecentFileListEx list(kRecentFiles);
    ASSERT_TRUE(list.AddIfExists(latin1));
    CSettingsStore store(dir / "config");
    ASSERT_TRUE(list.Write(store));

    CRecentFileListEx again(kRecentFiles);
    again.Read(store);
    ASSERT_EQ(again.Size(), 1u);
    EXPECT_EQ(again[0], latin1);
    // In the file, byte 0xE9 becomes %E9 and a literal % becomes %25, so the escapes cannot be
    // confused with a real percent sign.
    EXPECT_NE(vltest::ReadFile(store.FilePath()).find("caf%E9 & 100%25.txt"), std::string::npos);
}

// Each test gets its own temporary folder. Request builds a two-sided request from file names in
// it, and Make creates a file whose content is its own name.
class RecentComparisons : public testing::Test {
protected:
    CTextCompareParams Request(const std::string& left, const std::string& right) {
        CTextCompareParams request;
        request.sides[0].path = m_dir / left;
        request.sides[1].path = m_dir / right;
        return request;
    }
    void Make(const std::string& name) { vltest::WriteFile(m_dir / name, name); }

    vltest::TempDir m_dir;
};

TEST_F(RecentComparisons, AnEqualRequestMovesToTheFrontAndMissingSidesAreLeftOut) {
    for (const char* name : {"a", "b", "c"})
        Make(name);
    CRecentComparisonList list("/unused/MRU.cmp", 5);
    list.Add(Request("a", "b"));
    list.Add(Request("b", "c"));
    // A request naming a missing file is not added, and neither is one with an empty side, so only
    // two entries remain.
    list.Add(Request("a", "missing"));
    CTextCompareParams withEmptySide = Request("a", "b");
    withEmptySide.sides[1].path.clear();
    list.Add(withEmptySide);
    ASSERT_EQ(list.Entries().size(), 2u);

    CTextCompareParams again = Request("a", "b");
    again.sides[0].readOnly = 1;
    // A request differing only in readOnly counts as equal. The count stays at two, and the held
    // entry moves to the front.
    list.Add(again);
    ASSERT_EQ(list.Entries().size(), 2u);
    EXPECT_TRUE(list.Entries()[0]->IsSameRequest(Request("a", "b")));
    EXPECT_EQ(list.Entries()[0]->sides[0].readOnly, 0);  // the held request is kept

    CTextCompareParams otherOptions = Request("a", "b");
    otherOptions.options = 0x1;
    // A different options value makes a distinct request, so it is added as a third entry.
    list.Add(otherOptions);
    EXPECT_EQ(list.Entries().size(), 3u);
}

TEST_F(RecentComparisons, RelativePathsAreHeldInFull) {
    for (const char* name : {"a", "b"})
        Make(name);
    const std::filesystem::path here = std::filesystem::current_path();
    CTextCompareParams request;
    // Both relative spellings, the second with a "./" prefix, are resolved against the current
    // folder. That is why the later full-path request matches the held entry and why the held
    // paths are absolute.
    request.sides[0].path = std::filesystem::relative(m_dir / "a", here).string();
    request.sides[1].path = "./" + std::filesystem::relative(m_dir / "b", here).string();
    ASSERT_NE(request.sides[0].path.front(), '/');
    CRecentComparisonList list("/unused/MRU.cmp", 5);
    list.Add(request);
    list.Add(Request("a", "b"));  // the same comparison, named in full
    ASSERT_EQ(list.Entries().size(), 1u);
    EXPECT_EQ(list.Entries()[0]->sides[0].path, m_dir / "a");
    EXPECT_EQ(list.Entries()[0]->sides[1].path, m_dir / "b");
}

TEST_F(RecentComparisons, TheFileIsWrittenCutToTheCapacity) {
    for (const char* name : {"a", "b", "c"})
        Make(name);
    CRecentComparisonList list(m_dir / "MRU.cmp", 2);
    list.Add(Request("a", "b"));
    list.Add(Request("b", "c"));
    list.Add(Request("a", "c"));
    size_t written = 0;
    // The callback gets the list's path, all held requests and the capacity as max. Here three
    // requests and capacity 2 give min(3, 2) = 2 written.
    ASSERT_TRUE(list.Write([&](const std::string& path, const auto& requests, size_t max) {
        EXPECT_EQ(path, m_dir / "MRU.cmp");
        written = std::min(requests.size(), max);
        return true;
    }));
    EXPECT_EQ(written, 2u);

    CRecentComparisonList read(m_dir / "MRU.cmp", 2);
    ASSERT_TRUE(read.Read([&](const std::string&, CRecentComparisonList::Requests& requests) {
        // The callback supplies one request, c against a, which becomes the list's only entry.
        requests.push_back(Request("c", "a").Clone());
        return true;
    }));
    EXPECT_EQ(read.Entries().size(), 1u);
}

TEST(RecentComparisonsFile, LivesInTheUsersDataFolder) {
    // Both variables are saved first and restored at the end, so the process environment is left
    // as it was found.
    const char* names[] = {"XDG_DATA_HOME", "HOME"};
    std::optional<std::string> saved[2];
    for (int i = 0; i < 2; ++i)
        if (const char* value = std::getenv(names[i])) saved[i] = value;
    setenv("XDG_DATA_HOME", "/data/own", 1);
    EXPECT_EQ(CRecentComparisonList::DefaultPath(), "/data/own/varnaloft/MRU.cmp");
    setenv("XDG_DATA_HOME", "relative", 1);  // ignored, as the base directories say
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(CRecentComparisonList::DefaultPath(), "/home/someone/.local/share/varnaloft/MRU.cmp");
    unsetenv("HOME");  // the password database still knows the home folder
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(CRecentComparisonList::DefaultPath(),
              std::string(entry->pw_dir) + "/.local/share/varnaloft/MRU.cmp");
    for (int i = 0; i < 2; ++i) {
        if (saved[i])
            setenv(names[i], saved[i]->c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

}  // namespace
}  // namespace vl

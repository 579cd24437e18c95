/*
 * Tests the single-entry file facts (CFileInfo, CFileInfoEx) and the local folder tree
 * (CLocalFolder, CLocalFolderItem). ReadInfo or Refresh reads the entry itself; the CRC, kind and
 * version are read on demand, remembered with a loaded bit, and forgotten by Refresh. Folder tests
 * list real temporary trees with links, FIFOs and odd names, and check sorting, child bookkeeping
 * and the disk operations that create, copy, move, rename and delete entries.
 */
#include "folder/FolderItem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

#include "folder/FileFilters.h"
#include "platform/FileOperations.h"
#include "platform/Trash.h"
#include "support/TestFiles.h"

namespace vl {
namespace {

// Names of the listed children in their current order, with "/" after each folder; empty without a
// child list.
std::vector<std::string> ChildNames(const CFolderItem& folder) {
    std::vector<std::string> names;
    if (folder.GetChildren())
        for (const auto& child : *folder.GetChildren())
            names.push_back(child->GetName() + (child->IsFolder() ? "/" : ""));
    return names;
}

// First child with exactly this name, or null when none has it.
const CFolderItem* Child(const CFolderItem& folder, const std::string& name) {
    for (const auto& child : *folder.GetChildren())
        if (child->GetName() == name) return child.get();
    return nullptr;
}

TEST(FileInfo, NamePartsOfPathsAndBareNames) {
    // The title is the name without its last extension; a name whose only dot leads has an empty
    // title and is all extension, a trailing slash is dropped, a top-level entry's folder is "/",
    // and a bare name has none.
    const struct {
        const char* path;
        const char* name;
        const char* title;
        const char* extension;
        const char* folder;
    } cases[] = {
        {"/src/main.c", "main.c", "main", ".c", "/src"},
        {"/src/archive.tar.gz", "archive.tar.gz", "archive.tar", ".gz", "/src"},
        {"/src/.profile", ".profile", "", ".profile", "/src"},
        {"/src/Makefile", "Makefile", "Makefile", "", "/src"},
        {"/src/dir/", "dir", "dir", "", "/src"},
        {"/top", "top", "top", "", "/"},
        {"bare.txt", "bare.txt", "bare", ".txt", ""},
    };
    for (const auto& c : cases) {
        CFileInfo info(c.path);
        EXPECT_EQ(info.GetName(), c.name) << c.path;
        EXPECT_EQ(info.GetTitle(), c.title) << c.path;
        EXPECT_EQ(info.GetExtension(), c.extension) << c.path;
        EXPECT_EQ(info.GetFolderPath(), c.folder) << c.path;
    }
    // The URL adds the file scheme and leaves the space as it is.
    EXPECT_EQ(CFileInfo("/a b").GetURL(), "file:///a b");
}

TEST(FileInfo, TextsOfAttributesSizeCrcAndVersion) {
    CFileInfoEx info;
    // Four places for R, A, S and H in that order, with "-" for each attribute not set, so
    // read-only and hidden give "R--H".
    EXPECT_EQ(info.GetAttributeText(), "----");
    info.attributes = DirectoryEntry::kReadOnly | DirectoryEntry::kHidden;
    EXPECT_EQ(info.GetAttributeText(), "R--H");
    info.attributes = DirectoryEntry::kSystem | DirectoryEntry::kArchive;
    EXPECT_EQ(info.GetAttributeText(), "-AS-");

    info.attributes = 0;
    info.SetSizeValue(uint64_t{5} << 32);
    EXPECT_EQ(info.GetSizeText(), "21474836480");  // the C locale does not group
    info.attributes = DirectoryEntry::kDirectory;
    // A folder shows no size.
    EXPECT_EQ(info.GetSizeText(), "");

    EXPECT_EQ(info.GetCrcText(true), "");  // not computed
    // Each 32-bit version word gives two numbers, its high and low 16 bits, so 0x00020003 and
    // 0x00040005 write "2,3,4,5"; the CRC is hex in the case asked for.
    info.SetCachedFacts(1, 0xABCD, {0x00020003, 0x00040005}, CFileInfo::kLoadedCrc);
    EXPECT_EQ(info.GetCrcText(false), "abcd");
    EXPECT_EQ(info.GetCrcText(true), "ABCD");
    EXPECT_EQ(info.GetVersionText(), "2,3,4,5");

    // Time text has a fixed width, checked against a timestamp pattern.
    EXPECT_EQ(CFileInfo::FormatTime(0).size(), std::string("1601-01-01 00:00:00").size());
}

TEST(FileInfo, LazyFactsAreReadOnceAndResetForgetsThem) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "nine", "123456789");
    CFileInfoEx info;
    ASSERT_TRUE(info.ReadInfo(&path));
    EXPECT_EQ(info.GetSize(), 9u);
    // ReadInfo loads only the entry; each Read call below adds its own loaded bit.
    EXPECT_EQ(info.GetLoaded(), CFileInfo::kLoadedInfo);
    EXPECT_EQ(info.ReadCrc(false), 0xCBF43926u);  // the check value of CRC-32
    // Kind 1 for these digits, and 2 once a NUL byte is in the file.
    EXPECT_EQ(info.ReadKind(false), 1);
    EXPECT_EQ(info.ReadVersion(false).versionMS, 0u);
    EXPECT_EQ(info.GetLoaded(), CFileInfo::kLoadedInfo | CFileInfo::kLoadedCrc |
                                    CFileInfo::kLoadedKind | CFileInfo::kLoadedVersion);

    // The file now has other bytes: Read calls with false answer from memory, with true they read
    // again; Refresh clears the CRC and kind and rereads the size.
    vltest::WriteFile(path, std::string("12\0", 3));
    EXPECT_EQ(info.ReadCrc(false), 0xCBF43926u) << "remembered";
    EXPECT_EQ(info.ReadKind(false), 1) << "remembered";
    EXPECT_EQ(info.ReadKind(true), 2);
    ASSERT_TRUE(info.Refresh());
    EXPECT_EQ(info.GetCrc(), CFileInfoEx::kNoCrc);
    EXPECT_EQ(info.GetKind(), -1);
    EXPECT_EQ(info.GetSize(), 3u);
}

TEST(FileInfo, MissingFifoAndUnreadableFilesAreFactsNotFailures) {
    vltest::TempDir dir;
    const std::string missing = dir / "missing";
    CFileInfoEx info;
    EXPECT_FALSE(info.ReadInfo(&missing));
    // A missing entry is a status, not a failure: its CRC reads as 0 and its kind as -1.
    EXPECT_FALSE(info.Exists());
    EXPECT_EQ(info.GetStatus(), CFileInfo::kStatusMissing);
    EXPECT_EQ(info.ReadCrc(false), 0u);
    EXPECT_EQ(info.ReadKind(false), -1);

    // Nobody writes to the FIFO: opening it for reading would wait for ever.
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(info.ReadInfo(&fifo));
    // A FIFO counts as a system entry, and none of its contents is read.
    EXPECT_TRUE(info.HasAttributes(DirectoryEntry::kSystem));
    EXPECT_EQ(info.ReadKind(false), -1);
    EXPECT_EQ(info.ReadCrc(false), 0u);
    EXPECT_EQ(info.ReadVersion(false).versionMS, 0u);

    // A file that opens but refuses its bytes.
    const std::string failing = dir / "failing";
    ASSERT_EQ(::symlink("/proc/self/mem", failing.c_str()), 0);
    ASSERT_TRUE(info.ReadInfo(&failing));
    EXPECT_EQ(info.ReadCrc(false), 0u);
}

TEST(FileInfo, SizeBeyondFourGibibytes) {
    vltest::TempDir dir;
    const std::string path = dir / "sparse";
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // 2^32 + 7 bytes, 4294967303, as a sparse file, so the size needs its high bits; file systems
    // that refuse it skip the test.
    const off_t size = (off_t{1} << 32) + 7;
    const bool made = ::ftruncate(fd, size) == 0;
    ::close(fd);
    if (!made) GTEST_SKIP() << "no sparse file over 4 GiB here";
    CFileInfo info;
    ASSERT_TRUE(info.ReadInfo(&path));
    EXPECT_EQ(info.GetSize(), static_cast<uint64_t>(size));
    EXPECT_EQ(info.GetSizeText(), "4294967303");
}

TEST(FolderItem, ReadChildrenListsEverythingAndFollowsNoLink) {
    vltest::TempDir dir;
    const std::string top = dir / "top";
    std::filesystem::create_directories(top + "/sub/deep");
    vltest::WriteFile(top + "/file", "x");
    vltest::WriteFile(top + "/.hidden", "x");
    ASSERT_EQ(::symlink("sub", (top + "/link-to-folder").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", (top + "/dangling").c_str()), 0);
    ASSERT_EQ(::mkfifo((top + "/fifo").c_str(), 0600), 0);

    CLocalFolder folder(top);
    ASSERT_TRUE(folder.ReadInfo());
    ASSERT_TRUE(folder.IsFolder());
    // ReadChildren returns 1 for a folder and 0 for anything else. Sorting puts folders first,
    // then names, with ".hidden" first since '.' sorts before letters; a link to a folder is
    // listed as a link.
    ASSERT_EQ(folder.ReadChildren(/*skipSubfolders=*/false), 1);
    folder.SortChildren();
    EXPECT_EQ(ChildNames(folder), (std::vector<std::string>{"sub/", ".hidden", "dangling", "fifo",
                                                            "file", "link-to-folder"}));
    // The leading dot gives the hidden attribute.
    EXPECT_TRUE(Child(folder, ".hidden")->HasAttributes(DirectoryEntry::kHidden));
    EXPECT_TRUE(Child(folder, "fifo")->HasAttributes(DirectoryEntry::kSystem));
    EXPECT_FALSE(Child(folder, "link-to-folder")->IsFolder());
    EXPECT_EQ(Child(folder, "sub")->GetFullPath(), top + "/sub");
    // A child was looked up as the link itself, and is looked up so again.
    auto* link = const_cast<CFolderItem*>(Child(folder, "dangling"));
    EXPECT_TRUE(link->Refresh());
    EXPECT_TRUE(link->Exists());

    // Icons by what is known, without reading a file: the kind shows once it was read.
    auto* file = const_cast<CFolderItem*>(Child(folder, "file"));
    const std::pair<const CFolderItem*, int> icons[] = {
        {Child(folder, "sub"), kIconFolder},
        {Child(folder, "dangling"), kIconLink},
        {Child(folder, "fifo"), kIconSpecial},
        {Child(folder, "link-to-folder"), kIconLink},
        {file, kIconFile},
    };
    // A plain file shows the generic icon until its kind is read as text.
    for (const auto& [item, icon] : icons)
        EXPECT_EQ(item->GetIconIndex(), icon) << item->GetName();
    file->ReadKind(false);
    EXPECT_EQ(file->GetIconIndex(), kIconTextFile);
    CLocalFolder gone(dir / "gone");
    gone.ReadInfo();
    EXPECT_EQ(gone.GetIconIndex(), kIconMissing);

    // Skipping subfolders leaves the five entries that are not folders, the link to a folder
    // included.
    ASSERT_EQ(folder.ReadChildren(/*skipSubfolders=*/true), 1);
    EXPECT_EQ(folder.GetChildCount(), 5u);
    EXPECT_EQ(CLocalFolderItem("/x").ReadChildren(false), 0) << "only a folder lists entries";
}

TEST(FolderItem, NamesDifferingOnlyInCaseAreTwoNamesSortedTogether) {
    vltest::TempDir dir;
    for (const char* name : {"b", "Data", "a", "data", "DATA", "C"})
        vltest::WriteFile(dir / name, "x");
    std::filesystem::create_directory(dir / "zeta");
    CLocalFolder folder(dir.path().string());
    ASSERT_TRUE(folder.ReadInfo());
    folder.ReadChildren(false);
    folder.SortChildren();
    // Names sort ignoring case, and names that differ only in case are all kept, upper case first,
    // so "C" falls between "b" and "DATA".
    EXPECT_EQ(ChildNames(folder),
              (std::vector<std::string>{"zeta/", "a", "b", "C", "DATA", "Data", "data"}));
}

TEST(FolderItem, OddNamesSurviveReadingAndPaths) {
    vltest::TempDir dir;
    const std::string newline = "two\nlines";
    const std::string invalid = "bad\xff\xfe";
    vltest::WriteFile(dir / newline, "1");
    vltest::WriteFile(dir / invalid, "22");
    CLocalFolder folder(dir.path().string());
    ASSERT_TRUE(folder.ReadInfo());
    folder.ReadChildren(false);
    folder.SortChildren();
    // The invalid bytes sort before "two", and both names are used unchanged for the CRC and
    // Refresh.
    ASSERT_EQ(ChildNames(folder), (std::vector<std::string>{invalid, newline}));
    auto* odd = const_cast<CFolderItem*>(Child(folder, invalid));
    EXPECT_EQ(odd->ReadCrc(false), FileCrc32(dir / invalid));
    EXPECT_EQ(odd->GetSize(), 2u);
    EXPECT_TRUE(odd->Refresh());
}

TEST(FolderItem, ChildListComesAndGoesWithItsChildren) {
    CLocalFolder folder("/top");
    EXPECT_EQ(folder.SortChildren(), 0);
    auto child = std::make_unique<CLocalFolderItem>("a");
    CFolderItem* const added = child.get();
    // AddChild returns the new index, sets the parent and builds the full path from it. A folder
    // whose only child is excluded reports child state 0, as with no children; a child that is not
    // excluded gives 2.
    EXPECT_EQ(folder.AddChild(std::move(child)), 0u);
    EXPECT_EQ(added->GetParent(), &folder);
    EXPECT_EQ(added->GetFullPath(), "/top/a");
    added->SetStatus(CFileInfo::kStatusExcluded);
    EXPECT_EQ(folder.GetChildState(), 0) << "only an excluded child";
    added->SetStatus(0);
    EXPECT_EQ(folder.GetChildState(), 2);

    // Clone keeps the name but not the parent; removing a non-member gives -1, and removing the
    // last child drops the list to null.
    const auto copy = added->Clone();
    EXPECT_EQ(copy->GetStoredName(), "a");
    EXPECT_EQ(copy->GetParent(), nullptr);

    EXPECT_EQ(folder.RemoveChild(copy.get()), -1);
    EXPECT_EQ(folder.RemoveChild(added), 0);
    EXPECT_EQ(folder.GetChildren(), nullptr);
    EXPECT_EQ(folder.GetChildCount(), 0u);
    EXPECT_EQ(folder.GetChildState(), 0);
}

TEST(FolderItem, HasEntryPassingStopsAtTheFirstEntryTheCallbackLetsThrough) {
    vltest::TempDir dir;
    std::filesystem::create_directory(dir / "only-folders");
    std::filesystem::create_directory(dir / "only-folders/sub");
    CLocalFolder folder(dir / "only-folders");
    ASSERT_TRUE(folder.ReadInfo());
    // Children were listed without subfolders, yet HasEntryPassing still sees sub on disk: a
    // callback result of 0 lets an entry through and ends the search, 1 rejects it, and a missing
    // folder has no entries.
    folder.ReadChildren(/*skipSubfolders=*/true);
    EXPECT_EQ(folder.GetChildCount(), 0u);
    int asked = 0;
    EXPECT_TRUE(folder.HasEntryPassing([&](const DirectoryEntry&) { return ++asked, 0; }));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(folder.HasEntryPassing([](const DirectoryEntry&) { return 1; }));

    CLocalFolder gone(dir / "gone");
    EXPECT_FALSE(gone.ReadInfo());
    EXPECT_FALSE(gone.HasEntryPassing([](const DirectoryEntry&) { return 0; }));
}

TEST(FolderItem, ChangesOnDisk) {
    vltest::TempDir dir;
    CLocalFolder folder(dir.path().string());
    ASSERT_TRUE(folder.ReadInfo());
    // CreateSubfolder gives 0 when made, 1 when the name exists and -1 on a file, and never adds a
    // child.
    EXPECT_EQ(folder.CreateSubfolder("new"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "new"));
    EXPECT_EQ(folder.CreateSubfolder("new"), 1);
    EXPECT_EQ(folder.GetChildCount(), 0u) << "the caller adds the child";
    // EnsureFolderPath makes every missing level, and fails when a file stands in the path.
    EXPECT_TRUE(EnsureFolderPath(dir / "a/b/c"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
    vltest::WriteFile(dir / "file", "x");
    EXPECT_FALSE(EnsureFolderPath(dir / "file/below"));

    CLocalFolderItem file(dir / "file");
    ASSERT_TRUE(file.ReadInfo());
    EXPECT_EQ(file.CreateSubfolder("x"), -1) << "a file has no subfolders";
    // The new time is set both in the record and on disk.
    ASSERT_EQ(file.SetModifiedTime(1000000000), 0);
    EXPECT_EQ(file.GetModifiedTime(), 1000000000);
    ASSERT_TRUE(file.Refresh());
    EXPECT_EQ(file.GetModifiedTime(), 1000000000);

    ASSERT_EQ(file.SetAttributes(DirectoryEntry::kReadOnly), 0);
    ASSERT_TRUE(file.Refresh());
    EXPECT_EQ(file.attributes, DirectoryEntry::kReadOnly);
    EXPECT_EQ(file.SetAttributes(DirectoryEntry::kHidden), -1) << "hidden follows the name";
    EXPECT_EQ(file.attributes, DirectoryEntry::kReadOnly) << "unchanged after a failure";
    // Clearing the attributes gives write access back.
    ASSERT_EQ(file.SetAttributes(0), 0);
    CLocalFolderItem missing(dir / "missing");
    EXPECT_EQ(missing.SetModifiedTime(5), -1);
}

TEST(FolderItem, CopyMoveDeleteAndRenameOnDisk) {
    vltest::TempDir dir;
    std::filesystem::create_directories(dir / "left/docs");
    vltest::WriteFile(dir / "left/docs/a.txt", "a");
    CLocalFolder top(dir / "left");
    ASSERT_TRUE(top.ReadInfo());
    top.ReadChildren(false);
    CFolderItem* docs = top.GetChildren()->front().get();

    // The destination is made first, however deep.
    const uint32_t flags = kFileOpNoConfirmation;
    ASSERT_EQ(docs->CopyTo(dir / "right/new/below", flags, nullptr), 0);
    EXPECT_EQ(vltest::ReadFile(dir / "right/new/below/docs/a.txt"), "a");
    vltest::WriteFile(dir / "file", "x");
    // A destination running through a file fails with -1.
    EXPECT_EQ(docs->CopyTo(dir / "file/below", flags, nullptr), -1);

    ASSERT_EQ(docs->MoveTo(dir / "moved", flags, nullptr), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "moved/docs/a.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "left/docs"));
    // The record still names the old place: the comparison mirrors the move in its model.
    EXPECT_EQ(docs->GetFullPath(), dir / "left/docs");
    // The entry is gone from its recorded place, so Delete answers ENOENT.
    EXPECT_EQ(docs->Delete(flags, nullptr), ENOENT);

    CLocalFolderItem moved(dir / "moved/docs/a.txt");
    ASSERT_TRUE(moved.ReadInfo());
    EXPECT_EQ(moved.Rename(dir / "file", flags, nullptr), EEXIST) << "never replaces";
    ASSERT_EQ(moved.Rename(dir / "moved/docs/b.txt", flags, nullptr), 0);
    EXPECT_EQ(vltest::ReadFile(dir / "moved/docs/b.txt"), "a");
    CLocalFolderItem renamed(dir / "moved/docs/b.txt");
    // With kFileOpAllowUndo the file goes to the files subfolder of the trash under its own name;
    // the trash is removed afterwards.
    ASSERT_EQ(renamed.Delete(flags | kFileOpAllowUndo, nullptr), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "moved/docs/b.txt"));
    EXPECT_TRUE(std::filesystem::exists(HomeTrashFolder() + "/files/b.txt"));
    std::filesystem::remove_all(HomeTrashFolder());
}

}  // namespace
}  // namespace vl

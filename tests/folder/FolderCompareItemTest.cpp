/*
 * Tests CFolderCompareItem by building two real trees, "l" and "r", in a temporary folder,
 * comparing them and checking each row found by its slash-joined path. A row pairs byte-equal
 * names of the same kind from both sides; the request's methods and options decide which
 * difference bits it gets and whether it is identical, different, unknown or an error, and folder
 * rows take their state from their children. Some tests list and pair first, change the disk, and
 * only then compare or recompare, to check which remembered facts are kept.
 */
#include "folder/FolderCompareItem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "framework/ProcessCallback.h"
#include "support/TestFiles.h"

namespace vl {
namespace {

// Two distinct modification times in seconds since 1970; kOld is the default for every written
// file.
constexpr time_t kOld = 1000000000;
constexpr time_t kNew = 1100000000;

// Progress sink that records each call as a letter: B for Begin, E for End, R with the range and P
// with the position, so a whole run reads as one string such as "BR0-1P0P1E"; texts are kept
// apart.
class RecordingProgress : public CProcessCallback {
public:
    void Begin() override { calls += "B"; }
    void End() override { calls += "E"; }
    void SetRange(int low, int high) override {
        calls += "R" + std::to_string(low) + "-" + std::to_string(high);
    }
    void SetPos(int position) override { calls += "P" + std::to_string(position); }
    void SetText(const std::string& text) override { texts.push_back(text); }
    std::string calls;
    std::vector<std::string> texts;
};

// Two trees under one temporary folder, "l" and "r", and the rows of their comparison by path.
class FolderCompare : public ::testing::Test {
protected:
    std::string Left(const std::string& name = "") const { return Join(dir / "l", name); }
    std::string Right(const std::string& name = "") const { return Join(dir / "r", name); }

    // A file on a side (0 left, 1 right, 2 both) with its bytes and modification time.
    void File(int side, const std::string& name, const std::string& bytes, time_t time = kOld) {
        for (int s = 0; s < 2; ++s) {
            if (side != 2 && side != s) continue;
            const std::string path = s == 0 ? Left(name) : Right(name);
            // Parent folders are made first so names such as "sub/x" work.
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            vltest::WriteFile(path, bytes);
            // The time is set after writing, since writing sets it to the current time.
            SetTime(path, time);
        }
    }

    void Folder(int side, const std::string& name) {
        for (int s = 0; s < 2; ++s)
            if (side == 2 || side == s)
                std::filesystem::create_directories(s == 0 ? Left(name) : Right(name));
    }

    // Sets access and modification time alike; AT_SYMLINK_NOFOLLOW changes a link itself rather
    // than its target, which the link tests rely on. ASSERT here leaves only this helper, not the
    // calling test.
    static void SetTime(const std::string& path, time_t time) {
        const timespec times[2] = {{time, 0}, {time, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
    }

    // Compares the whole trees (or one level) and indexes every row by its path.
    CFolderCompareItem& Compare(int recurse = 2) {
        // Both roots are made even when no file was written on a side. Every call builds a new
        // root, so the pointers in rows belong to the replaced root until Index runs; the two
        // trues are the reread and force flags named in later tests.
        std::filesystem::create_directories(Left());
        std::filesystem::create_directories(Right());
        root = CFolderCompareItem::MakeRoot(Left(), Right());
        root->CompareChildren(request, recurse, true, true, progress, &stop);
        Index();
        return *root;
    }

    void Index() {
        rows.clear();
        IndexRows(*root, "");
    }

    // A missing path is reported as a test failure and answered with the root, so the calling
    // check still runs on a real row.
    CFolderCompareItem& Row(const std::string& path) {
        const auto it = rows.find(path);
        if (it == rows.end()) {
            ADD_FAILURE() << "no row " << path;
            return *root;
        }
        return *it->second;
    }

    vltest::TempDir dir;
    CFolderCompareRequest request;
    std::unique_ptr<CFolderCompareItem> root;
    // Rows by path; the pointers are owned by root and hold only until root is replaced.
    std::map<std::string, CFolderCompareItem*> rows;
    // Null means no progress is reported; tests set it to a RecordingProgress.
    CProcessCallback* progress = nullptr;
    // Passed by address to each comparison made through Compare; setting it true makes later
    // comparisons end early.
    CFolderCompareItem::StopFlag stop{false};

private:
    static std::string Join(const std::string& top, const std::string& name) {
        return name.empty() ? top : top + "/" + name;
    }

    void IndexRows(CFolderCompareItem& row, const std::string& prefix) {
        // Rows without a child list end the walk; child paths get the parent's path and a slash.
        if (!row.GetChildren()) return;
        for (const auto& child : *row.GetChildren()) {
            const std::string path = prefix + child->GetRowName();
            rows[path] = child.get();
            IndexRows(*child, path + "/");
        }
    }
};

TEST_F(FolderCompare, AFolderWithItselfIsTheSamePathWithoutMethods) {
    File(0, "a.txt", "x");
    // The right root is the left folder spelled with "/./", so both sides are one folder: the root
    // and its rows are the same path and get no difference bits.
    root = CFolderCompareItem::MakeRoot(Left(), Left() + "/./");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->IsSamePath());
    root->CompareChildren(request, 2, true, true, nullptr, nullptr);
    EXPECT_TRUE(root->IsSamePath());
    Index();
    EXPECT_TRUE(Row("a.txt").IsSamePath());
    EXPECT_EQ(Row("a.txt").diffBits, 0u);
}

TEST_F(FolderCompare, TheContentVerdictDecidesAFileRow) {
    File(0, "same.txt", "abc", kOld);
    File(1, "same.txt", "abc", kNew);
    File(0, "size.txt", "abc");
    File(1, "size.txt", "abcd");
    File(2, "equal.txt", "abc");
    request.methods = kFolderMethodTime | kFolderMethodSize;
    Compare();
    EXPECT_TRUE(Row("same.txt").IsDifferent());
    // Time and size alone: same.txt differs only in time, size.txt only in size, and either makes
    // the root different.
    EXPECT_EQ(Row("same.txt").diffBits, kDiffTime);
    EXPECT_EQ(Row("size.txt").diffBits, kDiffSize);
    EXPECT_TRUE(Row("equal.txt").IsIdentical());
    EXPECT_TRUE(root->IsDifferent());

    // With CRC added, equal contents decide the verdict, yet the time bit stays recorded; the
    // unequal files gain kDiffCrc.
    request.methods |= kFolderMethodCrc;
    Compare();
    EXPECT_TRUE(Row("same.txt").IsIdentical()) << "equal contents win over the time";
    EXPECT_EQ(Row("same.txt").diffBits, kDiffTime);
    EXPECT_EQ(Row("same.txt").contentResult, kResultIdentical);
    EXPECT_EQ(Row("size.txt").diffBits, kDiffSize | kDiffCrc);
}

TEST_F(FolderCompare, EveryMethodOnFilesThatDifferInOneRespect) {
    File(2, "kind", "text");
    // The NUL byte makes the left side binary against the right's text.
    File(0, "kind", std::string("bi\0n", 4));
    File(2, "attributes", "x");
    // Mode 0444 removes write permission, so only the left file is read-only.
    ASSERT_EQ(::chmod(Left("attributes").c_str(), 0444), 0);
    File(0, "content", "abcdef");
    File(1, "content", "abcdeF");
    File(0, "lines", "one\ntwo\n");
    File(1, "lines", "one\r\ntwo\r\n");
    File(0, "mac", "one\rtwo");
    File(1, "mac", "one\ntwo");
    // Type, attributes and version look at no bytes, so two six-byte files with one differing byte
    // stay identical.
    request.methods = kFolderMethodType | kFolderMethodAttributes | kFolderMethodVersion;
    Compare();
    EXPECT_EQ(Row("kind").diffBits, kDiffKind);
    EXPECT_EQ(Row("attributes").diffBits, kDiffAttributes);
    EXPECT_TRUE(Row("content").IsIdentical());

    // Byte comparison: the line-ending files differ, files of equal bytes but different modes are
    // identical, and content sets no bit.
    request.methods = kFolderMethodBinary;
    Compare();
    EXPECT_TRUE(Row("content").IsDifferent());
    EXPECT_TRUE(Row("lines").IsDifferent());
    EXPECT_TRUE(Row("attributes").IsIdentical());
    EXPECT_EQ(Row("content").diffBits, 0u) << "content methods set no difference bit";

    // Line endings count only when the text defaults do not ignore them (they do by default),
    // or when ignoring whitespace passes over the CR; a binary side falls back to bytes.
    request.methods = kFolderMethodText;
    Compare();
    EXPECT_TRUE(Row("lines").IsIdentical());
    EXPECT_TRUE(Row("mac").IsIdentical());
    request.SetTextMethods(0, "", 4);
    Compare();
    EXPECT_TRUE(Row("lines").IsDifferent());
    EXPECT_TRUE(Row("mac").IsDifferent());
    request.SetTextMethods(kTextIgnoreSpaceDifferences, "", 4);
    Compare();
    EXPECT_TRUE(Row("lines").IsIdentical());
    EXPECT_TRUE(Row("content").IsDifferent());
    EXPECT_TRUE(Row("kind").IsDifferent());
}

TEST_F(FolderCompare, BlankLineChangesCountEvenWhenTheTextDefaultsIgnoreThem) {
    File(0, "a.txt", "one\ntwo\n");
    File(1, "a.txt", "one\n\ntwo\n");
    request.methods = kFolderMethodText;
    request.text.ignoreBlankLines = true;
    Compare();
    EXPECT_TRUE(Row("a.txt").IsDifferent());
}

TEST_F(FolderCompare, ContentsDifferingBeyondTheFirstBlock) {
    // 600 KiB and 3 bytes, differing only in the last byte, so big2 is different only if the
    // comparison reads past the first block.
    std::string bytes(600 * 1024 + 3, 'x');
    File(2, "big", bytes);
    bytes.back() = 'y';
    File(1, "big2", bytes);
    File(0, "big2", std::string(bytes.size(), 'x'));
    request.methods = kFolderMethodBinary;
    Compare();
    EXPECT_TRUE(Row("big").IsIdentical());
    EXPECT_TRUE(Row("big2").IsDifferent());
}

TEST_F(FolderCompare, EachOfManyFilesInAFolderGetsItsOwnContentVerdict) {
    // Enough rows for the helper thread to take its share of them.
    constexpr int kFiles = 300;
    const auto name = [](int i) { return "f" + std::to_string(1000 + i); };
    for (int i = 0; i < kFiles; ++i) {
        const std::string bytes = "content " + std::to_string(i);
        File(0, "sub/" + name(i), bytes);
        // Every third file, from i = 0, has its last character replaced by '!', for example
        // "content 3" against "content !", so one row in three is different.
        File(1, "sub/" + name(i), i % 3 == 0 ? bytes.substr(0, bytes.size() - 1) + "!" : bytes);
    }
    RecordingProgress sink;
    progress = &sink;
    for (const uint32_t method : {kFolderMethodBinary, kFolderMethodCrc}) {
        request.methods = method;
        sink.calls.clear();
        Compare();
        for (int i = 0; i < kFiles; ++i)
            ASSERT_EQ(Row("sub/" + name(i)).GetCode(),
                      i % 3 == 0 ? kResultDifferent : kResultIdentical)
                << name(i) << " " << method;
        EXPECT_TRUE(root->IsDifferent());
        // The last report must be position kFiles - 1, that is 299, directly before End.
        const std::string end = "P" + std::to_string(kFiles - 1) + "E";
        EXPECT_EQ(sink.calls.substr(sink.calls.size() - end.size()), end) << sink.calls;
    }
}

TEST_F(FolderCompare, WhatTookAListedFilesPlaceIsReadOnlyWhenItIsStillARegularFile) {
    request.methods = kFolderMethodBinary;
    File(2, "fifo", "abc");
    File(2, "folder", "abc");
    File(2, "grown", "abc");
    File(2, "grown-apart", "abc");
    std::filesystem::create_directories(Left());
    root = CFolderCompareItem::MakeRoot(Left(), Right());
    // The facts of both sides are listed now; the disk changes below happen after this listing,
    // and the comparison runs with reread false.
    root->ReadSideChildren(request);
    // Since the listing: a FIFO holding bytes of a writer, a folder, and files longer than
    // listed, alike on both sides or not.
    std::filesystem::remove(Left("fifo"));
    ASSERT_EQ(::mkfifo(Left("fifo").c_str(), 0600), 0);
    // O_RDWR opens the FIFO without waiting for a reader and leaves it holding five bytes with a
    // writer attached.
    const int writer = ::open(Left("fifo").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "bytes", 5), 5);
    std::filesystem::remove(Left("folder"));
    Folder(0, "folder");
    File(2, "grown", "abcdef");
    File(0, "grown-apart", "abcdef");
    File(1, "grown-apart", "abcxyz");
    for (const uint32_t method : {kFolderMethodBinary, kFolderMethodCrc}) {
        request.methods = method;
        root->CompareChildren(request, 1, /*reread=*/false, /*force=*/true, nullptr, nullptr);
        Index();
        // Byte comparison must report the FIFO and the new folder as errors; under CRC the test
        // accepts any verdict for these two rows.
        EXPECT_TRUE(Row("fifo").IsError() || method == kFolderMethodCrc) << method;
        EXPECT_TRUE(Row("folder").IsError() || method == kFolderMethodCrc) << method;
        EXPECT_TRUE(Row("grown").IsIdentical()) << method;
        EXPECT_TRUE(Row("grown-apart").IsDifferent()) << method;
    }
    char left[8] = {};
    EXPECT_EQ(::read(writer, left, sizeof left), 5) << "the FIFO's bytes are never taken";
    ::close(writer);
}

TEST_F(FolderCompare, FolderTimesShowButNeverMakeTheFolderDifferent) {
    Folder(2, "docs");
    File(2, "docs/a", "x");
    SetTime(Left("docs"), kOld);
    SetTime(Right("docs"), kNew);
    request.methods = kFolderMethodTime;
    request.options = 0;
    Compare();
    EXPECT_EQ(Row("docs").diffBits, kDiffTime);
    EXPECT_TRUE(Row("docs").IsIdentical());

    // Folder times alone set kDiffTime on the row but leave it identical;
    // kFolderOptionIgnoreSubfolderDifferences drops the bit as well.
    request.options = kFolderOptionIgnoreSubfolderDifferences;
    Compare();
    EXPECT_EQ(Row("docs").diffBits, 0u);
}

TEST_F(FolderCompare, NamesPairOnlyWhenByteEqualAndAFolderNeverPairsWithAFile) {
    Folder(0, "Docs");
    File(0, "Docs/x", "1");
    File(0, "docs.txt", "1");
    Folder(1, "DOCS");
    File(1, "DOCS/x", "1");
    Folder(0, "Data");
    File(1, "Data", "1");
    File(2, "data", "1");
    // Names with a newline or a byte that is not valid UTF-8 must still pair.
    File(0, "two\nlines", "1");
    File(1, "two\nlines", "1");
    File(2, "bad\xff", "1");
    Compare();
    EXPECT_FALSE(Row("Docs").HasSide(1));
    EXPECT_FALSE(Row("DOCS").HasSide(0));
    EXPECT_FALSE(Row("docs.txt").HasSide(1));
    EXPECT_TRUE(Row("data").HasBothSides());
    EXPECT_TRUE(Row("data").IsIdentical());
    EXPECT_TRUE(Row("two\nlines").IsIdentical());
    EXPECT_TRUE(Row("bad\xff").IsIdentical());
    // "Data" is a folder on the left and a file on the right: two rows, the folder first.
    std::vector<std::string> order;
    for (const auto& row : *root->GetChildren())
        order.push_back(row->GetRowName() + (row->HasSide(0) ? "<" : "") +
                        (row->HasSide(1) ? ">" : ""));
    // Folders come first, then files; within each, names sort ignoring case, and names equal but
    // for case put upper case first, so "DOCS" precedes "Docs" and "Data>" precedes "data<>".
    EXPECT_EQ(order, (std::vector<std::string>{"Data<", "DOCS>", "Docs<", "bad\xff<>", "Data>",
                                               "data<>", "docs.txt<", "two\nlines<>"}));
}

TEST_F(FolderCompare, WithoutAutomaticScanningDeeperFoldersWaitUntilExpanded) {
    Folder(0, "new");
    File(0, "new/file", "x");
    Folder(2, "empty");
    Folder(2, "common");
    File(2, "common/file", "x");
    // Without kFolderOptionAutoScanSubfolders, a folder on one side only is left unknown with
    // expand state 1, an empty folder on both sides is already identical with state 0, and the
    // root stays unknown while any folder is unexpanded.
    request.options = 0;
    std::filesystem::create_directories(Left());
    root = CFolderCompareItem::MakeRoot(Left(), Right());
    root->CompareAll(request, /*reread=*/true, nullptr, nullptr);
    Index();
    EXPECT_TRUE(Row("new").IsUnknown());
    EXPECT_EQ(Row("new").GetExpandState(), 1);
    EXPECT_TRUE(Row("empty").IsIdentical());
    EXPECT_EQ(Row("empty").GetExpandState(), 0);
    EXPECT_TRUE(root->IsUnknown());

    Row("new").CompareChildren(request, 1, true, true, nullptr, nullptr);
    EXPECT_TRUE(Row("new").IsDifferent());
    EXPECT_TRUE(root->IsUnknown()) << "common is not expanded yet";
    Row("common").CompareChildren(request, 1, true, true, nullptr, nullptr);
    EXPECT_TRUE(Row("common").IsIdentical());
    EXPECT_TRUE(root->IsDifferent());

    request.options = kFolderOptionAutoScanSubfolders;
    root->CompareAll(request, /*reread=*/true, nullptr, nullptr);
    Index();
    EXPECT_TRUE(Row("new").IsDifferent()) << "the whole tree at once";
}

TEST_F(FolderCompare, FiltersHideRowsAndAFolderOfExcludedEntriesIsIdentical) {
    Folder(2, "obj");
    File(0, "obj/a.o", "1");
    File(1, "obj/a.o", "2");
    File(0, "a.o", "1");
    File(2, "keep.c", "1");
    Folder(0, "bin");
    request.filters.file.exclude = "*.o";
    request.filters.folder.exclude = "bin";
    Compare();
    // obj holds only excluded *.o files, which differ, so it has nothing to expand and is
    // identical; excluded rows stay in the tree, marked as excluded.
    EXPECT_EQ(Row("obj").GetExpandState(), 0);
    EXPECT_TRUE(Row("obj").IsIdentical());
    EXPECT_TRUE(Row("a.o").IsRowExcluded());
    EXPECT_TRUE(Row("bin").IsRowExcluded());
    EXPECT_FALSE(Row("keep.c").IsRowExcluded());
    EXPECT_TRUE(root->IsIdentical()) << "excluded rows do not count";
}

TEST_F(FolderCompare, AFolderWithNothingToPairIsKnownNotUnknown) {
    // The subfolders make the root expandable, but ignoring them leaves nothing to pair.
    Folder(2, "inner");
    request.options = kFolderOptionIgnoreSubfolders;
    Compare();
    EXPECT_EQ(root->GetChildCount(), 0u);
    EXPECT_TRUE(root->IsIdentical());

    request.options = 0;
    std::filesystem::remove(Left("inner"));
    std::filesystem::remove(Right("inner"));
    Compare();
    EXPECT_TRUE(root->IsIdentical()) << "two empty folders";
}

TEST_F(FolderCompare, UnreadableFilesAndFifosAreErrorsThatDoNotMakeTheFolderDifferent) {
    Folder(2, "sub");
    // Links of one length to a file that opens but refuses its bytes.
    ASSERT_EQ(::symlink("/proc/self/mem", Left("sub/mem").c_str()), 0);
    ASSERT_EQ(::symlink("/proc/self/mem", Right("sub/mem").c_str()), 0);
    ASSERT_EQ(::mkfifo(Left("sub/fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(Right("sub/fifo").c_str(), 0600), 0);
    File(2, "sub/plain", "x");
    for (const uint32_t method : {kFolderMethodBinary, kFolderMethodText}) {
        request.methods = method;
        Compare();
        EXPECT_TRUE(Row("sub/mem").IsError()) << method;
        EXPECT_TRUE(Row("sub/fifo").IsError()) << method;
        EXPECT_TRUE(Row("sub").IsIdentical()) << method;
    }
    request.methods = kFolderMethodCrc;
    Compare();
    EXPECT_TRUE(Row("sub/fifo").IsIdentical()) << "a CRC that cannot be read is 0, no error";
}

TEST_F(FolderCompare, AnUnreadableFolderIsAnError) {
    if (::geteuid() == 0) GTEST_SKIP() << "the super-user reads every folder";
    Folder(2, "locked");
    File(2, "locked/x", "1");
    ASSERT_EQ(::chmod(Left("locked").c_str(), 0), 0);
    // Permissions are restored right after comparing, before the checks, so the folder can be
    // listed and removed again.
    Compare();
    ::chmod(Left("locked").c_str(), 0755);
    EXPECT_TRUE(Row("locked").IsError());
}

TEST_F(FolderCompare, AFolderThatVanishedBeforeItWasListedIsAnError) {
    Folder(2, "sub");
    File(1, "sub/x", "1");
    std::filesystem::create_directories(Left());
    root = CFolderCompareItem::MakeRoot(Left(), Right());
    root->ReadSideChildren(request);
    root->PairChildren();
    // The left sub is removed after pairing, so the row still has both sides while the left one
    // can no longer be listed.
    std::filesystem::remove(Left("sub"));
    Index();
    Row("sub").CompareSides(request);
    Row("sub").CompareChildren(request, 1, true, true, nullptr, nullptr);
    EXPECT_TRUE(Row("sub").IsError());
    EXPECT_EQ(Row("sub").GetChildCount(), 1u) << "the side that could be read is shown";
}

TEST_F(FolderCompare, VanishedEntries) {
    File(2, "both-gone", "x");
    File(2, "left-gone", "x");
    File(0, "orphan", "x");
    request.options = 0;
    std::filesystem::create_directories(Left());
    std::filesystem::create_directories(Right());
    root = CFolderCompareItem::MakeRoot(Left(), Right());
    root->ReadSideChildren(request);
    root->PairChildren();
    for (const char* gone : {"both-gone", "left-gone", "orphan"})
        std::filesystem::remove(Left(gone));
    std::filesystem::remove(Right("both-gone"));
    Index();
    // Each row is recompared on its own with recurse 0 after the removals.
    for (auto& [name, row] : rows)
        row->RecompareRow(request, 0, true, true, nullptr, nullptr);
    EXPECT_FALSE(Row("both-gone").BothSidesExist());
    EXPECT_TRUE(Row("both-gone").IsIdentical());
    EXPECT_TRUE(Row("left-gone").IsDifferent()) << "one side is there, the other is not";
    EXPECT_TRUE(Row("orphan").IsDifferent());
    EXPECT_TRUE(root->IsDifferent());
}

TEST_F(FolderCompare, LinksAreComparedAsLinksAndNeverEntered) {
    Folder(2, "target");
    File(0, "target/a", "1");
    File(1, "target/a", "22");
    ASSERT_EQ(::symlink("target", Left("link").c_str()), 0);
    ASSERT_EQ(::symlink("target", Right("link").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", Left("dangling").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", Right("dangling").c_str()), 0);
    // The links are made at different moments, so their own times are set equal, leaving no time
    // difference between the sides.
    SetTime(Left("link"), kOld);
    SetTime(Right("link"), kOld);
    SetTime(Left("dangling"), kOld);
    SetTime(Right("dangling"), kOld);
    Compare();
    EXPECT_FALSE(Row("link").IsFolder());
    EXPECT_EQ(Row("link").GetChildCount(), 0u);
    EXPECT_TRUE(Row("link").IsIdentical());
    EXPECT_TRUE(Row("dangling").IsIdentical());
    // target differs because its file a holds one byte on the left and two on the right.
    EXPECT_TRUE(Row("target").IsDifferent());
}

TEST_F(FolderCompare, RecomparingARowSeesTheChangedFile) {
    File(2, "a", "1");
    Compare();
    ASSERT_TRUE(Row("a").IsIdentical());
    File(1, "a", "22");
    // Recurse 0 with reread false reuses the facts read by Compare, so the rewritten right file is
    // not seen; RecompareRowOnly with reread true reads it and the difference reaches the root.
    Row("a").RecompareRow(request, 0, /*reread=*/false, /*force=*/true, nullptr, nullptr);
    EXPECT_TRUE(Row("a").IsIdentical()) << "without a reread the remembered facts hold";
    Row("a").RecompareRowOnly(request, /*reread=*/true, /*force=*/true, nullptr);
    EXPECT_TRUE(Row("a").IsDifferent());
    EXPECT_TRUE(root->IsDifferent());
}

TEST_F(FolderCompare, ProgressIsReportedPerFolderAndTheStopFlagEndsEarly) {
    File(2, "a", "1");
    File(2, "b", "1");
    RecordingProgress sink;
    progress = &sink;
    Compare();
    // One Begin and End, range 0-1 for the two rows and a position for each; the one text names
    // the left folder by its last component.
    EXPECT_EQ(sink.calls, "BR0-1P0P1E");
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], "Comparing folders: l");

    // With the flag set before the comparison starts, no row gets a verdict and the root stays
    // unknown.
    stop = true;
    Compare();
    EXPECT_TRUE(Row("a").IsUnknown());
    EXPECT_TRUE(root->IsUnknown());
}

TEST_F(FolderCompare, RootsThatDoNotExist) {
    File(0, "a", "1");
    // Two missing roots give no root at all; one missing root gives a root with only the left
    // side.
    EXPECT_EQ(CFolderCompareItem::MakeRoot(dir / "none", dir / "nothing"), nullptr);
    root = CFolderCompareItem::MakeRoot(Left(), dir / "none");
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->HasSide(1));
    root->CompareChildren(request, 2, true, true, nullptr, nullptr);
    EXPECT_TRUE(root->IsDifferent());
    Index();
    EXPECT_TRUE(Row("a").IsDifferent());
    // An item made on the right for the left's "a" belongs to that row.
    EXPECT_EQ(root->FindRowForItem(1, *Row("a").GetSide(0), false), &Row("a"));
    // With foldersOnly the file row is not found.
    EXPECT_EQ(root->FindRowForItem(1, *Row("a").GetSide(0), /*foldersOnly=*/true), nullptr);
}

}  // namespace
}  // namespace vl

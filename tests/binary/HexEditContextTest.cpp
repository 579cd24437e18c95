/*
 * Exercises the hex edit context on files written to a temporary folder: each kind of edit and its
 * undo, the merging of successive keystrokes into one change record, the notices a registered view
 * receives, reads across edited spans, a file shortened on disk, and closing. The fixture loads a
 * file and registers a recording view whose seen list keeps every notice in order. Edits go
 * through ApplyChange with a count, the data or a null pointer for deletes, a hint, and the view
 * that made the change.
 */
#include "binary/HexEditContext.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "HexTestSupport.h"
#include "support/TestFiles.h"

namespace vl {
namespace {

// A context over a file holding `bytes`, with a recording view attached.
struct Fixture {
    explicit Fixture(const std::string& bytes) {
        path = vltest::WriteFile(dir / "data.bin", bytes);
        EXPECT_TRUE(context.Load(path)) << context.LastMessage();
        // Registering the view makes it receive the notices that several tests read back from
        // view.seen.
        context.RegisterView(&view);
    }
    void Apply(uint32_t kind, int64_t address, const std::string& data, int hint = 0) {
        context.ApplyChange(kind, address, static_cast<int64_t>(data.size()), Bytes(data), hint,
                            &view);
    }
    void Delete(uint32_t kind, int64_t address, int64_t count, int hint = 0) {
        context.ApplyChange(kind, address, count, nullptr, hint, &view);
    }

    vltest::TempDir dir;
    std::string path;
    CHexEditContext context;
    RecordingView view;
};

struct EditCase {
    const char* name;
    const char* file;
    uint32_t kind;
    int64_t address;
    const char* data;  // for deletes, its length is the count
    const char* expected;
};

class HexEdit : public testing::TestWithParam<EditCase> {};

// One edit must change contents, length and the changed flag; one undo must restore all three, and
// a second undo finds no record left and returns false.
TEST_P(HexEdit, ChangesTheContentsAndUndoRestoresThem) {
    const EditCase& c = GetParam();
    Fixture f(c.file);
    if (c.kind == kHexDelete || c.kind == kHexDeleteBack)
        f.Delete(c.kind, c.address, static_cast<int64_t>(std::string(c.data).size()));
    else
        f.Apply(c.kind, c.address, c.data);
    EXPECT_EQ(Contents(f.context), c.expected);
    EXPECT_EQ(f.context.GetLength(), static_cast<int64_t>(std::string(c.expected).size()));
    EXPECT_TRUE(f.context.IsChanged());
    // The 7 is passed on to the view's undo notices, as the hints test checks with 42.
    EXPECT_TRUE(f.context.UndoChange(&f.view, 7));
    EXPECT_EQ(Contents(f.context), c.file);
    EXPECT_EQ(f.context.GetLength(), static_cast<int64_t>(std::string(c.file).size()));
    EXPECT_FALSE(f.context.IsChanged());
    EXPECT_FALSE(f.context.UndoChange(&f.view, 7));
}

// Edits near the end are clamped differently: overwriting four bytes at 4 in six bytes replaces
// two and appends two, giving length 8, while deleting four at 4 removes only the two there. A
// backward delete or overwrite acts on the byte at its address, so DeleteBackwards at 5 drops the
// 'f'.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexEdit,
    testing::Values(
        EditCase{"InsertAtStart", "abcdef", kHexInsert, 0, "XY", "XYabcdef"},
        EditCase{"InsertInside", "abcdef", kHexInsert, 3, "XY", "abcXYdef"},
        EditCase{"InsertAtEnd", "abcdef", kHexInsert, 6, "XY", "abcdefXY"},
        EditCase{"InsertIntoEmptyFile", "", kHexInsert, 0, "XY", "XY"},
        EditCase{"Overwrite", "abcdef", kHexOverwrite, 2, "XY", "abXYef"},
        EditCase{"OverwriteRunningPastTheEndExtends", "abcdef", kHexOverwrite, 4, "WXYZ",
                 "abcdWXYZ"},
        EditCase{"OverwriteBackwards", "abcdef", kHexOverwriteBack, 1, "X", "aXcdef"},
        EditCase{"Delete", "abcdef", kHexDelete, 1, "..", "adef"},
        EditCase{"DeleteRunningPastTheEndStopsThere", "abcdef", kHexDelete, 4, "....", "abcd"},
        EditCase{"DeleteBackwards", "abcdef", kHexDeleteBack, 5, ".", "abcde"}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

TEST(HexEditContext, TwoDigitsOfOneByteMakeOneRecordHoldingTheFinalByte) {
    Fixture f("abcdef");
    // Typing A then B into the byte at 2: the first digit, hint 0, starts a record, and the
    // second, hint 1, goes into that same record.
    f.Apply(kHexOverwrite, 2, "\xA0", /*hint=*/0);
    f.Apply(kHexOverwrite, 2, "\xAB", /*hint=*/1);
    ASSERT_EQ(f.context.Changes().size(), 1u);
    EXPECT_EQ(f.context.Changes()[0].count, 1);
    EXPECT_EQ(Contents(f.context), "ab\xAB" "def");
    // The second digit was merged: the views learn it from the index -1.
    ASSERT_EQ(f.view.seen.size(), 2u);
    EXPECT_EQ(f.view.seen[0].value, 0);
    EXPECT_EQ(f.view.seen[1].value, -1);
}

// Each of five bytes is typed as two digits at the same address, first the high one and then the
// whole byte.
TEST(HexEditContext, FiveTypedBytesMakeRecordsOfFourAndOne) {
    Fixture f("");
    int hint = 0;
    for (int i = 0; i < 5; ++i) {
        const std::string high(1, static_cast<char>(0x10 * (i + 1)));
        const std::string full(1, static_cast<char>(0x10 * (i + 1) + 1));
        f.Apply(kHexInsert, i, high, hint++);
        // The view starts counting again when the buffer started a new record.
        if (f.view.seen.back().value >= 0) hint = 1;
        f.Apply(kHexInsert, i, full, hint++);
    }
    // Hints run 0, then 1 to 7 over the first four bytes; the fifth byte's high digit comes with
    // hint 8 and starts a second record, so the test expects records of four bytes and one.
    ASSERT_EQ(f.context.Changes().size(), 2u);
    EXPECT_EQ(f.context.Changes()[0].count, 4);
    EXPECT_EQ(f.context.Changes()[1].count, 1);
    EXPECT_EQ(Contents(f.context), "\x11\x21\x31\x41\x51");
}

TEST(HexEditContext, KeystrokesOfAnotherKindNeverMerge) {
    Fixture f("abcdef");
    f.Delete(kHexDelete, 0, 1);
    // Hint 1 would continue a record of the same kind, but this insert follows a delete.
    f.Apply(kHexInsert, 0, "X", /*hint=*/1);
    EXPECT_EQ(f.context.Changes().size(), 2u);
    EXPECT_EQ(Contents(f.context), "Xbcdef");
}

TEST(HexEditContext, MergedDeletesAndBackwardEditsGrowTheirRecord) {
    Fixture f("abcdef");
    // Delete at 1 twice removes b then c; backspace at 3 then 2 removes f then e from "adef";
    // backward overwrites at 1 then 0 turn "ad" into "YX".
    f.Delete(kHexDelete, 1, 1);
    f.Delete(kHexDelete, 1, 1, /*hint=*/2);  // the delete key pressed twice
    EXPECT_EQ(Contents(f.context), "adef");
    f.Delete(kHexDeleteBack, 3, 1);
    f.Delete(kHexDeleteBack, 2, 1, /*hint=*/2);  // backspace twice
    EXPECT_EQ(Contents(f.context), "ad");
    f.Apply(kHexOverwriteBack, 1, "X");
    f.Apply(kHexOverwriteBack, 0, "Y", /*hint=*/2);
    EXPECT_EQ(Contents(f.context), "YX");
    EXPECT_EQ(f.context.Changes().size(), 3u);
    // The backward record grows downward, so its address follows the lowest byte it covers.
    EXPECT_EQ(f.context.Changes()[2].address, 0);
    // Undoing until UndoChange returns false must walk back all three merged records.
    while (f.context.UndoChange(nullptr, 0)) {
    }
    EXPECT_EQ(Contents(f.context), "abcdef");
}

TEST(HexEditContext, HintsTellViewsWhatChangedAndWhatAnUndoReverses) {
    Fixture f("abcdef");
    f.Apply(kHexInsert, 1, "XY");
    f.Apply(kHexInsert, 0, "");  // an empty insert shows as one overwritten byte
    // The undo sends two notices: a 'U' carrying the 42, then an 'H' describing what was reversed,
    // with its undo field set.
    f.context.UndoChange(&f.view, 42);
    const auto& s = f.view.seen;
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].kind, 'I');
    EXPECT_EQ(s[0].count, 2);
    EXPECT_EQ(s[0].address, 1);
    EXPECT_EQ(s[0].value, 0);
    EXPECT_EQ(s[1].kind, 'R');
    EXPECT_EQ(s[1].count, 1);
    EXPECT_EQ(s[2].what, 'U');
    EXPECT_EQ(s[2].value, 42);
    EXPECT_EQ(s[3].what, 'H');
    EXPECT_EQ(s[3].kind, 'D');  // undoing the empty insert removes nothing
    EXPECT_EQ(s[3].count, 0);
    EXPECT_EQ(s[3].value, 42);
    EXPECT_EQ(s[3].undo, 1);
    f.context.UndoChange(&f.view, 43);
    EXPECT_EQ(s.back().kind, 'D');  // undoing an insert removes bytes
    EXPECT_EQ(s.back().count, 2);
}

TEST(HexEditContext, UndoingAnExtendingOverwriteShortensTheContentsAgain) {
    Fixture f("abc");
    // Overwriting four bytes at 1 in "abc" replaces two and appends two, so undo must cut the
    // length back as well as restore "bc".
    f.Apply(kHexOverwrite, 1, "WXYZ");
    EXPECT_EQ(f.context.GetLength(), 5);
    f.context.UndoChange(nullptr, 0);
    EXPECT_EQ(f.context.GetLength(), 3);
    EXPECT_EQ(Contents(f.context), "abc");
}

TEST(HexEditContext, ManyEditsReadBackThroughEverySpanBoundary) {
    Fixture f("0123456789");
    f.Apply(kHexInsert, 5, "ab");
    f.Delete(kHexDelete, 1, 2);
    f.Apply(kHexOverwrite, 6, "Z");
    f.Apply(kHexInsert, 0, "<");
    // Insert at 5 gives "01234ab56789", deleting two at 1 gives "034ab56789", the Z replaces the 6
    // at offset 6, and the last insert adds the '<' in front.
    ASSERT_EQ(Contents(f.context), "<034ab5Z789");
    // Every offset and count reads what the whole contents hold there.
    const std::string whole = Contents(f.context);
    // Offsets go up to the end and counts reach two bytes past it; substr clamps the expected
    // text, so ReadBytes must return only the count it read.
    for (int64_t offset = 0; offset <= f.context.GetLength(); ++offset)
        for (int64_t count = 0; offset + count <= f.context.GetLength() + 2; ++count) {
            std::string part(static_cast<size_t>(count), '\0');
            const int64_t got =
                f.context.ReadBytes(reinterpret_cast<uint8_t*>(part.data()), count, offset);
            part.resize(static_cast<size_t>(got));
            EXPECT_EQ(part, whole.substr(static_cast<size_t>(offset),
                                         static_cast<size_t>(count)))
                << offset << "+" << count;
        }
}

TEST(HexEditContext, AFileShortenedBehindItsBackReadsShortWithoutHarm) {
    Fixture f(std::string(100000, 'a'));
    // The file is shortened after Load; reads must stop at what the file still holds, ten bytes
    // from offset 0 and none from 50000.
    ASSERT_EQ(::truncate(f.path.c_str(), 10), 0);
    std::string bytes(100, '\0');
    EXPECT_EQ(f.context.ReadBytes(reinterpret_cast<uint8_t*>(bytes.data()), 100, 0), 10);
    EXPECT_EQ(f.context.ReadBytes(reinterpret_cast<uint8_t*>(bytes.data()), 100, 50000), 0);
}

TEST(HexEditContext, CloseDataForgetsEverything) {
    Fixture f("abc");
    f.Apply(kHexInsert, 0, "X");
    f.context.SetReadOnly(true);
    // Closing must also drop the read-only flag and the last view, not only the pending edit.
    f.context.CloseData();
    EXPECT_EQ(f.context.GetLength(), 0);
    EXPECT_FALSE(f.context.IsChanged());
    EXPECT_FALSE(f.context.IsReadOnly());
    EXPECT_FALSE(f.context.IsFileOpen());
    EXPECT_TRUE(f.context.Changes().empty());
    EXPECT_EQ(f.context.LastView(), nullptr);
}

}  // namespace
}  // namespace vl

// Files past 4 GiB, made sparse so that the tests write only a few bytes. Skipped where the file
// system cannot hold such a file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "HexTestSupport.h"
#include "binary/BinaryCompareContext.h"
#include "binary/BinaryCompareObject.h"
#include "binary/HexEditContext.h"
#include "binary/HexSearch.h"
#include "support/TestFiles.h"

namespace vl {
namespace {

// Shifting a 64-bit 4 keeps 4 GiB clear of 32-bit overflow. kSize reaches 100 bytes past that
// mark.
constexpr int64_t k4G = int64_t{4} << 30;
constexpr int64_t kSize = k4G + 100;

// A file of kSize bytes, all holes but `tail` at 4 GiB + 10; false when the file system refuses.
bool MakeLargeFile(const std::string& path, const std::string& tail) {
    // O_TRUNC empties any earlier file, so ftruncate grows it as one hole and only the tail is
    // written.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A short pwrite also counts as failure, and the descriptor is closed either way.
    const bool made = ::ftruncate(fd, kSize) == 0 &&
                      ::pwrite(fd, tail.data(), tail.size(), k4G + 10) ==
                          static_cast<ssize_t>(tail.size());
    ::close(fd);
    return made;
}

// Shrinks the buffer to the count ReadBytes returns, so reading past the end yields a shorter
// string.
std::string Read(const CHexEditContext& context, int64_t offset, int64_t count) {
    std::string bytes(static_cast<size_t>(count), '\0');
    bytes.resize(static_cast<size_t>(
        context.ReadBytes(reinterpret_cast<uint8_t*>(bytes.data()), count, offset)));
    return bytes;
}

class LargeFile : public testing::Test {
protected:
    void SetUp() override {
        path = dir / "large.bin";
        if (!MakeLargeFile(path, "tail")) GTEST_SKIP() << "no room for a sparse file over 4 GiB";
    }
    vltest::TempDir dir;
    std::string path;
};

TEST_F(LargeFile, OpensEditsAndSavesInPlace) {
    CHexEditContext context;
    ASSERT_TRUE(context.Load(path)) << context.LastMessage();
    EXPECT_EQ(context.GetLength(), kSize);
    EXPECT_EQ(Read(context, k4G + 10, 4), "tail");

    const std::string xy = "XY";
    // The insert at 4 GiB + 5 pushes the tail two bytes on, to 4 GiB + 12. Reading ten bytes from
    // 4 GiB + 4 then gives one hole byte, "XY", five hole bytes, and then "ta".
    context.ApplyChange(kHexInsert, k4G + 5, 2, Bytes(xy), 0, nullptr);
    EXPECT_EQ(context.GetLength(), kSize + 2);
    EXPECT_EQ(Read(context, k4G + 4, 10), std::string("\0XY\0\0\0\0\0ta", 10));
    // Undo brings the length back to kSize, so the overwrite below moves no byte and the file can
    // be written in place.
    context.UndoChange(nullptr, 0);

    // Overwriting at 4 GiB + 12 replaces "il" of the tail, so the saved file must read "taXY" at 4
    // GiB + 10.
    context.ApplyChange(kHexOverwrite, k4G + 12, 2, Bytes(xy), 0, nullptr);
    ASSERT_TRUE(context.CanWriteInPlace());
    ASSERT_TRUE(context.SaveTo(path)) << context.LastMessage();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    char saved[4] = {};
    EXPECT_EQ(::pread(fd, saved, 4, k4G + 10), 4);
    ::close(fd);
    EXPECT_EQ(std::string(saved, 4), "taXY");
}

TEST_F(LargeFile, SearchesPastFourGibibytes) {
    CHexEditContext context;
    ASSERT_TRUE(context.Load(path));
    const HexSearchPattern pattern = ParseSearchText("=tail", HexCharSet::k8Bit);
    // Starting 1000 bytes below 4 GiB makes the forward search cross the 4 GiB mark; the backward
    // search starts at the very end.
    EXPECT_EQ(SearchBytes(context, pattern, k4G - 1000, true).position, k4G + 10);
    EXPECT_EQ(SearchBytes(context, pattern, kSize, false).position, k4G + 10);
}

TEST_F(LargeFile, ComparesPastFourGibibytes) {
    // The other file differs only in the third tail byte, "tall" against "tail". That gives one
    // range starting at 4 GiB + 12 and ending before 4 GiB + 13.
    ASSERT_TRUE(MakeLargeFile(dir / "other.bin", "tall"));
    CBinaryCompareContext context;
    CBinaryCompareObject left(&context), right(&context);
    ASSERT_TRUE(left.Load(path));
    ASSERT_TRUE(right.Load(dir / "other.bin"));
    context.SetSides(&left, &right);
    EXPECT_EQ(context.KindAt(k4G + 10), kBinaryEqual);
    EXPECT_EQ(context.KindAt(k4G + 12), kBinaryDiffer);
    std::vector<BinaryDiffRange> ranges;
    EXPECT_EQ(context.CollectRanges(ranges, k4G, -1), 1u);
    EXPECT_EQ(ranges[0], (BinaryDiffRange{k4G + 12, k4G + 13, kBinaryDiffer}));

    // A difference at the start settles the state without reading the rest.
    const std::string x = "x";
    right.ApplyChange(kHexOverwrite, 0, 1, Bytes(x), 0, nullptr);
    const std::atomic<bool> cancel{false};
    context.CompareAll(cancel);
    EXPECT_EQ(context.GetState(), kBinaryStateDifferent);
    // Lengths that differ settle it without reading at all.
    right.ApplyChange(kHexInsert, kSize, 1, Bytes(x), 0, nullptr);
    context.CompareAll(cancel);
    EXPECT_EQ(context.GetState(), kBinaryStateDifferent);
    EXPECT_EQ(context.KindAt(kSize), kBinaryRightOnly);
}

}  // namespace
}  // namespace vl

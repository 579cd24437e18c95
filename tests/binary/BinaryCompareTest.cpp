/*
 * Tests CBinaryCompareContext, which compares the bytes of two CBinaryCompareObject sides. It
 * reports an overall state, the kind of each position, and half-open ranges of differing,
 * left-only and right-only bytes. The Comparison helper writes each side's bytes to a file, loads
 * it, and hands both objects to the context with SetSides before any comparison runs. The cases
 * cover missing sides, edits made after loading, saving to a new file, a file shortened on disk,
 * cancellation, and a random check against cmp -l.
 */
#include "binary/BinaryCompareContext.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <random>
#include <sstream>

#include "HexTestSupport.h"
#include "binary/BinaryCompareObject.h"
#include "support/TestFiles.h"

namespace vl {
namespace {

// Two sides loaded from files holding the given bytes; a null text leaves a side without a file.
struct Comparison {
    // A null pointer becomes nullopt, so that side is never loaded from a file.
    Comparison(const char* leftBytes, const char* rightBytes)
        : Comparison(leftBytes ? std::optional<std::string>(leftBytes) : std::nullopt,
                     rightBytes ? std::optional<std::string>(rightBytes) : std::nullopt) {}
    Comparison(const std::optional<std::string>& leftBytes,
               const std::optional<std::string>& rightBytes) {
        if (leftBytes) {
            EXPECT_TRUE(left.Load(vltest::WriteFile(dir / "left", *leftBytes)));
        }
        if (rightBytes) {
            EXPECT_TRUE(right.Load(vltest::WriteFile(dir / "right", *rightBytes)));
        }
        // Both objects are set even when one was never loaded, and such a side compares as empty,
        // as the MissingAgainstEmpty case expects.
        context.SetSides(&left, &right);
    }
    int Compare() {
        const std::atomic<bool> cancel{false};
        // With the cancel flag false, CompareAll must return 1 before the state is read.
        EXPECT_EQ(context.CompareAll(cancel), 1);
        return context.GetState();
    }

    // Members are built in declaration order, so context exists before left and right take its
    // address. They are destroyed in reverse order, so dir and its files outlive both objects.
    vltest::TempDir dir;
    CBinaryCompareContext context;
    CBinaryCompareObject left{&context};
    CBinaryCompareObject right{&context};
};

struct StateCase {
    const char* name;
    const char* left;
    const char* right;
    int state;
    // Each range is half-open: AB against AC gives {1, 2, kBinaryDiffer}, covering byte 1 only.
    std::vector<BinaryDiffRange> ranges;
};

class BinaryCompareCases : public testing::TestWithParam<StateCase> {};

TEST_P(BinaryCompareCases, StateAndRanges) {
    const StateCase& c = GetParam();
    Comparison comparison(c.left, c.right);
    EXPECT_EQ(comparison.Compare(), c.state);
    std::vector<BinaryDiffRange> ranges;
    // With -1 and -1 the whole length is collected, and the returned count must equal the number
    // of ranges appended.
    EXPECT_EQ(comparison.context.CollectRanges(ranges, -1, -1), c.ranges.size());
    EXPECT_EQ(ranges, c.ranges);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BinaryCompareCases,
    testing::Values(
        StateCase{"BothEmpty", "", "", kBinaryStateIdentical, {}},
        StateCase{"Equal", "abc", "abc", kBinaryStateIdentical, {}},
        StateCase{"OneByteDiffers", "AB", "AC", kBinaryStateDifferent, {{1, 2, kBinaryDiffer}}},
        StateCase{"LastByteDiffers", "abcdefgh", "abcdefgX", kBinaryStateDifferent,
                  {{7, 8, kBinaryDiffer}}},
        StateCase{"LeftLonger", "AB", "A", kBinaryStateDifferent, {{1, 2, kBinaryLeftOnly}}},
        StateCase{"RightLonger", "A", "ABC", kBinaryStateDifferent, {{1, 3, kBinaryRightOnly}}},
        StateCase{"RunsOfEachKind", "aXXbYcdef", "aZZbQc", kBinaryStateDifferent,
                  {{1, 3, kBinaryDiffer}, {4, 5, kBinaryDiffer}, {6, 9, kBinaryLeftOnly}}},
        StateCase{"DifferRunsIntoLeftOnly", "abXY", "abZ", kBinaryStateDifferent,
                  {{2, 3, kBinaryDiffer}, {3, 4, kBinaryLeftOnly}}},
        StateCase{"MissingAgainstEmpty", nullptr, "", kBinaryStateIdentical, {}},
        StateCase{"MissingAgainstBytes", "ab", nullptr, kBinaryStateDifferent,
                  {{0, 2, kBinaryLeftOnly}}}),
    [](const testing::TestParamInfo<StateCase>& info) { return info.param.name; });

TEST(BinaryCompare, KindOfEachPosition) {
    Comparison comparison("abcd", "abX");
    const CBinaryCompareContext& c = comparison.context;
    EXPECT_EQ(c.KindAt(0), kBinaryEqual);
    EXPECT_EQ(c.KindAt(2), kBinaryDiffer);
    EXPECT_EQ(c.KindAt(3), kBinaryLeftOnly);
    EXPECT_EQ(c.KindAt(4), kBinaryRightOnly);  // equal to both lengths
    // Far past both ends, the kind is still right-only, as at position 4.
    EXPECT_EQ(c.KindAt(100), kBinaryRightOnly);
}

TEST(BinaryCompare, RangesOfAStretchAreCutAtItsEnds) {
    Comparison comparison("aXXXbYYc", "aZZZbQQc");
    std::vector<BinaryDiffRange> ranges;
    // The window from 2 to 6 clips the runs [1,4) and [5,7) to [2,4) and [5,6).
    EXPECT_EQ(comparison.context.CollectRanges(ranges, 2, 6), 2u);
    EXPECT_EQ(ranges, (std::vector<BinaryDiffRange>{{2, 4, kBinaryDiffer}, {5, 6, kBinaryDiffer}}));
}

TEST(BinaryCompare, FollowsTheEditedContents) {
    Comparison comparison("abc", "abc");
    EXPECT_EQ(comparison.Compare(), kBinaryStateIdentical);
    const std::string x = "x";
    // The comparison follows the unsaved edit in the object, and undoing it restores identity.
    comparison.right.ApplyChange(kHexOverwrite, 1, 1, Bytes(x), 0, nullptr);
    EXPECT_EQ(comparison.Compare(), kBinaryStateDifferent);
    EXPECT_EQ(comparison.context.KindAt(1), kBinaryDiffer);
    comparison.right.UndoChange(nullptr, 0);
    EXPECT_EQ(comparison.Compare(), kBinaryStateIdentical);
    // Inserting at 3 makes the left abcx, so position 3 exists only on the left.
    comparison.left.ApplyChange(kHexInsert, 3, 1, Bytes(x), 0, nullptr);
    EXPECT_EQ(comparison.Compare(), kBinaryStateDifferent);
    EXPECT_EQ(comparison.context.KindAt(3), kBinaryLeftOnly);
}

TEST(BinaryCompare, ASideSavedElsewhereIsReadFromItsNewFile) {
    Comparison comparison("abc", "abc");
    EXPECT_EQ(comparison.Compare(), kBinaryStateIdentical);
    const std::string x = "x";
    comparison.right.ApplyChange(kHexInsert, 0, 1, Bytes(x), 0, nullptr);
    // SaveTo writes xabc to the file "saved". Deleting the x afterwards brings the buffer back to
    // abc, which again equals the left.
    ASSERT_TRUE(comparison.right.SaveTo(comparison.dir / "saved"));
    comparison.right.ApplyChange(kHexDelete, 0, 1, nullptr, 0, nullptr);
    EXPECT_EQ(comparison.Compare(), kBinaryStateIdentical);
}

TEST(BinaryCompare, AFileShortenedBehindItsBackIsAnError) {
    Comparison comparison(std::string(1000, 'a'), std::string(1000, 'a'));
    // The right file is cut to 10 bytes on disk after its 1000 bytes were loaded, so the
    // comparison cannot read them.
    ASSERT_EQ(::truncate((comparison.dir / "right").c_str(), 10), 0);
    EXPECT_EQ(comparison.Compare(), kBinaryStateUnreadable);
}

TEST(BinaryCompare, EqualityTestOfEqualLengths) {
    const std::atomic<bool> cancel{false};
    // CompareEqualLength returns 1 for equal bytes and 4 when bytes or lengths differ. With the
    // cancel flag already set it returns 1 for abc against abd.
    EXPECT_EQ(Comparison("abc", "abc").context.CompareEqualLength(cancel), 1);
    EXPECT_EQ(Comparison("abc", "abd").context.CompareEqualLength(cancel), 4);
    EXPECT_EQ(Comparison("abc", "ab").context.CompareEqualLength(cancel), 4);
    const std::atomic<bool> cancelled{true};
    EXPECT_EQ(Comparison("abc", "abd").context.CompareEqualLength(cancelled), 1);
}

// The positions of kind 2 are exactly the bytes that cmp -l lists, over random files with
// stretches of equal and different bytes, of equal and unequal lengths.
TEST(BinaryCompare, DifferingPositionsAreTheBytesCmpLists) {
    constexpr int kRounds = 12;
    // The fixed seed 18 produces the same files on every run.
    std::mt19937 random(18);
    vltest::TempDir dir;
    std::string counts;  // one cmp run for every round: starting programs is what costs here
    std::vector<int64_t> differing;
    for (int round = 0; round < kRounds; ++round) {
        std::string left, right;
        const int stretches = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < stretches; ++i) {
            const bool differs = random() % 3 == 0;
            // Differing stretches are 1 to 50 bytes long, and equal ones up to 5000 bytes on odd
            // rounds and up to 300 on even rounds.
            const size_t length = 1 + random() % (differs ? 50 : round % 2 ? 5000 : 300);
            const char byte = static_cast<char>(random());
            left.append(length, byte);
            // XOR with 0x5A always changes the byte, so a differing stretch can never match by
            // chance.
            right.append(length, differs ? static_cast<char>(byte ^ 0x5A) : byte);
        }
        // Trimming up to 4 bytes from the right turns those positions into left-only bytes, which
        // cmp -l does not list because it stops at the shorter file's end.
        right.resize(right.size() - random() % 5);
        Comparison comparison(left, right);
        std::vector<BinaryDiffRange> ranges;
        comparison.context.CollectRanges(ranges, -1, -1);
        differing.push_back(0);
        for (const BinaryDiffRange& range : ranges)
            if (range.kind == kBinaryDiffer) differing.back() += range.end - range.start;
        EXPECT_EQ(comparison.Compare(), left == right ? kBinaryStateIdentical
                                                       : kBinaryStateDifferent);
        const std::string name = std::to_string(round);
        vltest::WriteFile(dir / ("l" + name), left);
        vltest::WriteFile(dir / ("r" + name), right);
        // Each round adds a command whose wc -l prints one number per line, read back in round
        // order.
        counts += "cmp -l l" + name + " r" + name + " 2>/dev/null | wc -l; ";
    }
    const vltest::CommandRun cmp = vltest::RunCommand("cd '" + dir.path().string() + "' && " + counts);
    std::istringstream lines(cmp.output);
    for (int round = 0; round < kRounds; ++round) {
        // Starting at -1 makes a missing number fail the comparison instead of matching a zero
        // count.
        int64_t listed = -1;
        lines >> listed;
        EXPECT_EQ(differing[static_cast<size_t>(round)], listed) << "round " << round;
    }
}

}  // namespace
}  // namespace vl

#include "binary/BinaryCompareThread.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <memory>

#include "HexTestSupport.h"
#include "binary/BinaryCompareContext.h"
#include "binary/BinaryCompareObject.h"
#include "support/TestFiles.h"

namespace vl {
namespace {

// Two equal files of `size` bytes, holes mostly, so that they are quick to make and read.
struct Sides {
    explicit Sides(off_t size) {
        for (const char* name : {"left", "right"}) {
            const std::string path = vltest::WriteFile(dir / name, "head");
            EXPECT_EQ(::truncate(path.c_str(), size), 0);
        }
        EXPECT_TRUE(left.Load(dir / "left"));
        EXPECT_TRUE(right.Load(dir / "right"));
        context.SetSides(&left, &right);
    }

    vltest::TempDir dir;
    CBinaryCompareContext context;
    CBinaryCompareObject left{&context};
    CBinaryCompareObject right{&context};
};

// Sixteen blocks of the comparison: long enough for edits to meet the worker between blocks.
constexpr off_t kSize = 4 << 20;

TEST(BinaryCompareThread, ComparesOnTheWorkerAndNotifiesWhenDone) {
    Sides sides(kSize);
    CBinaryCompareThread worker(sides.context);
    std::atomic<int> notified{0};
    sides.context.SetState(kBinaryStateComparing);
    worker.Start([&] { ++notified; });
    worker.WaitIdle();
    EXPECT_EQ(sides.context.GetState(), kBinaryStateIdentical);
    // The notice may come just after the worker went idle.
    worker.Shutdown();
    EXPECT_EQ(notified.load(), 1);
}

// An edit made while the worker reads waits for the block being read; the next Start cancels
// the comparison that runs, and the state is that of the edited contents.
TEST(BinaryCompareThread, EditingASideWhileItRunsReportsOnTheEditedContents) {
    Sides sides(kSize);
    CBinaryCompareThread worker(sides.context);
    const std::string x = "x";
    for (int round = 0; round < 4; ++round) {
        worker.Start({});
        if (round % 2 == 0) {
            sides.right.ApplyChange(kHexOverwrite, kSize - 1 - round, 1, Bytes(x), 0, nullptr);
            worker.Start({});
            worker.WaitIdle();
            EXPECT_EQ(sides.context.GetState(), kBinaryStateDifferent) << round;
        } else {
            sides.right.UndoChange(nullptr, 0);
            worker.Start({});
            worker.WaitIdle();
            EXPECT_EQ(sides.context.GetState(), kBinaryStateIdentical) << round;
        }
    }
    // A change of length, and a save that replaces the side's file, while the worker runs.
    worker.Start({});
    sides.left.ApplyChange(kHexInsert, 0, 1, Bytes(x), 0, nullptr);
    worker.Start({});
    worker.WaitIdle();
    EXPECT_EQ(sides.context.GetState(), kBinaryStateDifferent);
    sides.left.ApplyChange(kHexDelete, 0, 1, nullptr, 0, nullptr);
    sides.right.ApplyChange(kHexOverwrite, 0, 1, Bytes(x), 0, nullptr);
    sides.left.ApplyChange(kHexOverwrite, 0, 1, Bytes(x), 0, nullptr);
    worker.Start({});
    ASSERT_TRUE(sides.left.SaveTo(sides.dir / "left")) << sides.left.LastMessage();
    worker.Start({});
    worker.WaitIdle();
    EXPECT_EQ(sides.context.GetState(), kBinaryStateIdentical);
}

TEST(BinaryCompareThread, ShutsDownWhileAComparisonRuns) {
    Sides sides(kSize);
    auto worker = std::make_unique<CBinaryCompareThread>(sides.context);
    worker->Start({});
    worker.reset();
    // Cancelled comparisons keep the result found so far; nothing runs any more.
    EXPECT_NE(sides.context.GetState(), kBinaryStateDifferent);
}

TEST(BinaryCompareThread, CancelWaitsForTheWorkerAndItCanStartAgain) {
    Sides sides(kSize);
    CBinaryCompareThread worker(sides.context);
    worker.Cancel();  // nothing runs yet
    worker.Start({});
    worker.Cancel();
    worker.Start({});
    worker.WaitIdle();
    EXPECT_EQ(sides.context.GetState(), kBinaryStateIdentical);
}

}  // namespace
}  // namespace vl

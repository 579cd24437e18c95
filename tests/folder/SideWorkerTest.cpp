#include "folder/SideWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vl {
namespace {

TEST(SideWorker, RunsBothCallsAndPassesOnTheirFailures) {
    std::thread::id here, there;
    RunBothSides([&] { here = std::this_thread::get_id(); },
                 [&] { there = std::this_thread::get_id(); });
    EXPECT_EQ(here, std::this_thread::get_id());
    EXPECT_NE(there, std::thread::id());

    EXPECT_THROW(RunBothSides([] {}, [] { throw std::bad_alloc(); }), std::bad_alloc);
    bool ranThere = false;
    EXPECT_THROW(RunBothSides([] { throw std::runtime_error("here"); }, [&] { ranThere = true; }),
                 std::runtime_error);
    EXPECT_TRUE(ranThere) << "the helper's call ends before the failure goes on";

    // A call made while the helper is taken runs both parts on the caller's thread.
    int inner = 0;
    RunBothSides([&] { RunBothSides([&] { ++inner; }, [&] { ++inner; }); }, [] {});
    EXPECT_EQ(inner, 2);
}

TEST(SideWorker, SharedWorkIsDoneWholeWhetherOrNotTheHelperJoins) {
    // Both calls take items from one counter: every item is done exactly once.
    constexpr int kItems = 2000;
    std::vector<std::atomic<int>> done(kItems);
    std::atomic<int> next{0};
    const auto take = [&] {
        for (int i = next++; i < kItems; i = next++)
            ++done[static_cast<size_t>(i)];
    };
    ShareWithHelper(take, take);
    for (int i = 0; i < kItems; ++i)
        ASSERT_EQ(done[static_cast<size_t>(i)].load(), 1) << i;

    // A helper that has not begun when the caller is through never runs the call afterwards:
    // the call's state is gone by then.
    std::vector<std::shared_ptr<std::atomic<int>>> calls;
    std::vector<int> seen;
    for (int round = 0; round < 200; ++round) {
        auto count = std::make_shared<std::atomic<int>>(0);
        ShareWithHelper([] {}, [count] { ++*count; });
        calls.push_back(count);
        seen.push_back(count->load());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (size_t round = 0; round < calls.size(); ++round)
        ASSERT_EQ(calls[round]->load(), seen[round]) << round;

    // Taken by another caller: the caller's own call does all.
    int inner = 0;
    RunBothSides([&] { ShareWithHelper([&] { ++inner; }, [&] { inner += 100; }); }, [] {});
    EXPECT_EQ(inner, 1);

    EXPECT_THROW(ShareWithHelper([] { throw std::runtime_error("here"); }, [] {}),
                 std::runtime_error);
}

}  // namespace
}  // namespace vl

#include "folder/SideWorker.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <thread>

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

}  // namespace
}  // namespace vl

#include "support/FakeUIServices.h"

#include <gtest/gtest.h>

#include <thread>

namespace vltest {
namespace {

// Tests of later subsystems lean on the fake's clock and queues; these are their rules.
TEST(FakeUIServices, TimersFireOnceInOrderOfTheirTimeAndCanBeCancelled) {
    FakeUIServices ui;
    std::vector<std::string> fired;
    ui.StartTimer(1000, [&] { fired.push_back("late"); });
    const vl::TimerId cancelled = ui.StartTimer(10, [&] { fired.push_back("cancelled"); });
    ui.StartTimer(500, [&] {
        fired.push_back("early");
        // A timer started by a timer counts from the time it fired.
        ui.StartTimer(100, [&] { fired.push_back("chained"); });
    });
    ui.CancelTimer(cancelled);
    ui.AdvanceClock(999);
    EXPECT_EQ(fired, (std::vector<std::string>{"early", "chained"}));
    ui.AdvanceClock(1);
    EXPECT_EQ(fired.back(), "late");
    EXPECT_EQ(ui.PendingTimers(), 0u);
    EXPECT_EQ(ui.Now(), 1000);
}

TEST(FakeUIServices, IdleCallsRunOnceAndPostsRunWhenPumped) {
    FakeUIServices ui;
    int idle = 0;
    ui.CallWhenIdle([&] { ++idle; });
    EXPECT_EQ(ui.RunIdle(), 1);
    EXPECT_EQ(ui.RunIdle(), 0);
    EXPECT_EQ(idle, 1);

    int ran = 0;
    std::thread worker([&] {
        ui.PostToUIThread([&] { ++ran; });
        // Returns only once the pumping thread has run it.
        ui.RunOnUIThreadAndWait([&] { ++ran; });
        ui.PostToUIThread([&] { ran += 10; });
    });
    EXPECT_TRUE(ui.PumpUntil([&] { return ran == 12; }));
    worker.join();
    // On the user-interface thread it runs at once.
    ui.RunOnUIThreadAndWait([&] { ++ran; });
    EXPECT_EQ(ran, 13);
}

TEST(FakeUIServices, MessageBoxesAnswerFromTheQueueThenWithTheFirstButton) {
    FakeUIServices ui;
    ui.answers = {vl::kAnswerNo};
    EXPECT_EQ(ui.MessageBox("a", vl::kYesNo, vl::kIconQuestion), vl::kAnswerNo);
    EXPECT_EQ(ui.MessageBox("b", vl::kYesNoCancel, vl::kIconQuestion), vl::kAnswerYes);
    EXPECT_EQ(ui.MessageBox("c", vl::kOkCancel, vl::kIconWarning), vl::kAnswerOk);
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[1].text, "b");
}

}  // namespace
}  // namespace vltest

/*
 * Tests CProcessDialog, which runs a job function with a CProcessCallback while a window shows its
 * progress. DoModal passes the job's return value back and closes the window once, after the job
 * ends. The style flags decide whether the window gets a progress bar or an animation. Progress
 * calls from the job reach a FakeProcessWindow in order. A close request from the user marks the
 * dialog cancelled, and the job sees this by polling the callback.
 */
#include "framework/ProcessDialog.h"

#include <gtest/gtest.h>

#include <atomic>

#include "support/FakeUIServices.h"

namespace vl {
namespace {

using vltest::FakeProcessWindow;
using vltest::FakeUIServices;

TEST(ProcessDialog, AJobThatReturnsAtOnceClosesTheDialogAtOnce) {
    FakeUIServices ui;
    FakeProcessWindow window;
    // The job returns 3 straight away, and DoModal hands that 3 back unchanged.
    CProcessDialog dialog(ui, [](CProcessCallback&) { return 3; }, kProcessingTitle,
                          kProcessingText, CProcessDialog::kStyleProgress);
    EXPECT_EQ(dialog.DoModal(window), 3);
    EXPECT_TRUE(dialog.Finished());
    EXPECT_FALSE(dialog.IsCancelled());
    EXPECT_EQ(window.closes, 1);
    EXPECT_EQ(window.title, "Processing");
    EXPECT_EQ(window.text, "Processing..., Please wait");
    EXPECT_EQ(window.style, CProcessDialog::kStyleProgress);
}

// Traced through the table, the bit of value 2 is dropped whenever the bit of value 1 is set: 3
// becomes 1 and 7 becomes 5. Without bit 1, the values 2 and 6 are kept as asked.
TEST(ProcessDialog, TheProgressBarWinsOverTheAnimation) {
    FakeUIServices ui;
    struct Case {
        int asked;
        int shown;
    } cases[] = {{1, 1}, {2, 2}, {3, 1}, {6, 6}, {7, 5}};
    for (const Case& c : cases) {
        CProcessDialog dialog(ui, [](CProcessCallback&) { return 0; }, kPreparingTitle,
                              kPreparingText, c.asked);
        EXPECT_EQ(dialog.Style(), c.shown) << c.asked;
    }
}

// The same job runs under each style. The text reaches the window either way, but the range and
// positions reach it only with the progress style.
TEST(ProcessDialog, ProgressReachesTheWindowInOrderAndTheBarOnlyWhenShown) {
    for (int style : {CProcessDialog::kStyleProgress, CProcessDialog::kStyleAnimation}) {
        FakeUIServices ui;
        FakeProcessWindow window;
        CProcessDialog dialog(
            ui,
            [](CProcessCallback& sink) {
                sink.Begin();
                sink.SetRange(10, 20);
                sink.SetPos(15);
                sink.SetText("Writing report.html");
                sink.SetPos(20);
                sink.End();
                return 0;
            },
            kPreparingTitle, kPreparingText, style);
        EXPECT_EQ(dialog.DoModal(window), 0);
        EXPECT_EQ(window.text, "Writing report.html");
        if (style == CProcessDialog::kStyleProgress) {
            EXPECT_EQ(window.low, 10);
            EXPECT_EQ(window.high, 20);
            // A new range starts the bar at its low end.
            EXPECT_EQ(window.positions, (std::vector<int32_t>{10, 15, 20}));
        } else {
            EXPECT_EQ(window.high, 0);
            EXPECT_TRUE(window.positions.empty());
        }
    }
}

TEST(ProcessDialog, ClosingWhileTheJobRunsCancelsItAndTheWindowWaitsForTheJob) {
    FakeUIServices ui;
    FakeProcessWindow window;
    // The initial -1 shows whether the close ran at all; 0 proves it ran while the window was
    // still open.
    std::atomic<int> closesSeenByUser{-1};
    // The job needs a pointer to the dialog, but the dialog is built from the job, so the pointer
    // is filled in on the later line, before DoModal runs the job.
    CProcessDialog* running = nullptr;
    CProcessDialog dialog(
        ui,
        [&](CProcessCallback& sink) {
            // The user closes the window while the job is still at work.
            ui.RunOnUIThreadAndWait([&] {
                // RunOnUIThreadAndWait runs the close on the thread pumping DoModal and returns
                // only after it has run, so the cancel is already set when the loop starts.
                running->OnCloseRequest();
                running->OnCloseRequest();  // twice: no change
                closesSeenByUser = window.closes;
            });
            // A long job asks now and then whether to stop, and stops early.
            int steps = 0;
            // The upper bound ends the loop even if the cancel never arrives, so the test cannot
            // hang; the return value of 7 then shows whether the cancel was seen.
            while (!sink.IsCancelled() && steps < 1000000)
                ++steps;
            return sink.IsCancelled() ? 7 : 0;
        },
        kProcessingTitle, kProcessingText,
        CProcessDialog::kStyleProgress | CProcessDialog::kStyleCancel);
    running = &dialog;
    EXPECT_EQ(dialog.DoModal(window), 7);
    EXPECT_TRUE(dialog.IsCancelled());
    // Once cancelled, the window's cancel button is disabled so it cannot be pressed again.
    EXPECT_FALSE(window.cancelEnabled);
    // The window stayed while the job ran, and went away when it ended.
    EXPECT_EQ(closesSeenByUser, 0);
    EXPECT_EQ(window.closes, 1);
}

}  // namespace
}  // namespace vl

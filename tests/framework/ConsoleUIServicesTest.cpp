/*
 * Tests the console UI services. Messages are written with a prefix to the stream given at
 * construction, questions take their default answer, and file dialogs return nothing. A modal loop
 * runs posted calls, timers and idle calls until its condition holds. A processing dialog is also
 * run through these services to check its result and the progress positions that reach the window.
 */
#include "framework/ConsoleUIServices.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "framework/Frame.h"
#include "framework/ProcessDialog.h"
#include "support/FakeUIServices.h"

namespace vl {
namespace {

TEST(ConsoleUIServices, SaysMessagesOnStandardErrorAndTakesTheDefaultAnswer) {
    char* buffer = nullptr;
    size_t size = 0;
    // open_memstream collects everything written into a growing buffer; buffer and size are valid
    // only after fclose, and the buffer must then be freed.
    std::FILE* err = open_memstream(&buffer, &size);
    {
        CConsoleUIServices ui(err);
        EXPECT_EQ(ui.MessageBox("Failed to create empty document.", kOk, kIconError), kAnswerOk);
        // A Yes/No question is answered Yes without any input.
        EXPECT_EQ(ui.MessageBox("a is changed, reload it?", kYesNo, kIconQuestion), kAnswerYes);
        FileDialogRequest dialog;
        EXPECT_TRUE(ui.OpenFileDialog(dialog).empty());
        EXPECT_EQ(ui.SaveFileDialog(dialog), "");
    }
    std::fclose(err);
    EXPECT_EQ(std::string(buffer, size),
              "varnaloft: Failed to create empty document.\nvarnaloft: a is changed, reload it?\n");
    std::free(buffer);
}

TEST(ConsoleUIServices, TheModalLoopRunsPostsTimersAndIdleCallsInTurn) {
    CConsoleUIServices ui(stderr);
    std::vector<std::string> ran;
    ui.CallWhenIdle([&] { ran.push_back("idle"); });
    const TimerId cancelled = ui.StartTimer(0, [&] { ran.push_back("cancelled"); });
    ui.CancelTimer(cancelled);
    ui.StartTimer(20, [&] { ran.push_back("timer"); });
    std::thread worker([&] {
        ui.RunOnUIThreadAndWait([&] { ran.push_back("worker"); });
    });
    // The loop stops once three entries exist. The timer cancelled at delay 0 never runs, so the
    // three entries are the idle call, the worker's call and the 20 ms timer.
    ui.RunModalLoop([&] { return ran.size() == 3; });
    worker.join();
    // The worker's call and the idle call come before the timer is due.
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran.back(), "timer");
}

TEST(ConsoleUIServices, RunsAProcessingDialogToItsEnd) {
    CConsoleUIServices ui(stderr);
    vltest::FakeProcessWindow window;
    CProcessDialog dialog(
        ui,
        [](CProcessCallback& sink) {
            sink.SetRange(0, 2);
            sink.SetPos(2);
            return 5;
        },
        kProcessingTitle, kProcessingText, CProcessDialog::kStyleProgress);
    EXPECT_EQ(dialog.DoModal(window), 5);
    // The window records each position it is given: 0 first, then 2 from SetPos.
    EXPECT_EQ(window.positions, (std::vector<int32_t>{0, 2}));
}

}  // namespace
}  // namespace vl

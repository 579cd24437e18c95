#pragma once
// A scripted stand-in for the user-interface services, with fake frames and views, for tests of
// documents, kinds, commands and the processing dialog. Message boxes and dialogs answer from
// queues (a message box with nothing queued answers its first button); posted calls, idle calls
// and timers wait in queues until the test pumps them, timers on a fake clock; every call is
// recorded.
//
//     vltest::FakeUIServices ui;
//     ui.answers.push_back(vl::kAnswerNo);
//     document.SaveModified();
//     EXPECT_EQ(ui.messages.at(0).text, "Save changes to b.txt?");

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/Frame.h"
#include "framework/ProcessDialog.h"
#include "framework/ProcessRunner.h"
#include "framework/UIServices.h"
#include "framework/UIThreadQueue.h"
#include "framework/View.h"

namespace vltest {

// Records what its document asked of it.
class FakeView : public vl::CView {
public:
    void OnUpdate(vl::CView* sender, int hint) override;

    std::vector<std::pair<vl::CView*, int>> updates;
};

// Holds one view attached to its document.
class FakeFrame : public vl::CFrame {
public:
    explicit FakeFrame(vl::CDocument& document);
    ~FakeFrame() override;

    void Show(bool visible) override { shown = visible; ++shows; }
    void Activate() override { ++activations; }
    vl::CView* ActiveView() const override { return view.get(); }
    void SetTitle(const std::string& text) override { title = text; }

    std::unique_ptr<FakeView> view;
    bool shown = false;
    int shows = 0;
    int activations = 0;
    std::string title;
    bool* destroyed = nullptr;  // set to true when the frame goes away
};

class FakeUIServices : public vl::CUIServices {
public:
    struct Message {
        std::string text;
        vl::MessageButtons buttons;
        vl::MessageIcon icon;
    };

    vl::MessageAnswer MessageBox(const std::string& text, vl::MessageButtons buttons,
                                 vl::MessageIcon icon) override;
    std::vector<std::string> OpenFileDialog(vl::FileDialogRequest& request) override;
    std::string SaveFileDialog(vl::FileDialogRequest& request) override;
    std::string FolderDialog(const std::string& title, const std::string& initial) override;
    bool ChooseFromList(vl::ListChoiceRequest& request) override;
    void ShowFileProperties(const vl::FilePropertiesRequest& request) override {
        properties.push_back(request);
    }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    std::string GetClipboardText() override { return clipboard; }
    void BeginWaitCursor() override;
    void EndWaitCursor() override { --waitDepth; }
    vl::TimerId StartTimer(int milliseconds, std::function<void()> call) override;
    void CancelTimer(vl::TimerId timer) override { m_timers.erase(timer); }
    void CallWhenIdle(std::function<void()> call) override;
    void PostToUIThread(std::function<void()> call) override { m_queue.Post(std::move(call)); }
    void RunOnUIThreadAndWait(std::function<void()> call) override {
        m_queue.RunAndWait(std::move(call));
    }
    void RunModalLoop(const std::function<bool()>& done) override;
    std::unique_ptr<vl::CFrame> CreateFrame(vl::CDocument& document) override;
    bool OpenWithSystemHandler(const std::string& path) override;
    bool StartProgram(const std::string& program,
                      const std::vector<std::string>& arguments) override;

    // Runs the posted calls, also those posted meanwhile; the number run.
    int Pump();
    // Pumps, waiting for posted calls, until done() holds or the time is up; false on time-out.
    bool PumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Runs the idle calls queued so far; the number run.
    int RunIdle();
    // Moves the fake clock on and runs the timers that fell due, in order of their time.
    void AdvanceClock(int milliseconds);
    int64_t Now() const { return m_now; }
    size_t PendingTimers() const { return m_timers.size(); }
    // Posted calls waiting for a pump.
    size_t PendingPosts() { return m_queue.Pending(); }
    // Waits, without running them, until a call has been posted; false on time-out.
    bool WaitForPost(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // Scripted answers, taken from the front.
    std::deque<vl::MessageAnswer> answers;
    std::deque<std::vector<std::string>> openAnswers;  // empty vector: cancelled
    std::deque<std::string> saveAnswers;                // empty: cancelled
    std::deque<int> encodingAnswers;  // the encoding a save dialog that offers one returns
    std::deque<std::string> folderAnswers;
    std::deque<int> choiceAnswers;  // the entry a list choice returns; -1 or none: cancelled
    // Called with each message box before it answers (for a test that acts meanwhile).
    std::function<void(const Message&)> onMessage;
    bool failFrames = false;  // CreateFrame makes none

    // What was asked.
    std::vector<Message> messages;
    std::vector<vl::FileDialogRequest> dialogs;
    std::vector<vl::ListChoiceRequest> choices;
    std::vector<vl::FilePropertiesRequest> properties;
    std::string clipboard;
    int waitDepth = 0;
    int waitCursors = 0;
    std::vector<std::string> opened;
    std::vector<std::pair<std::string, std::vector<std::string>>> started;
    int framesMade = 0;

private:
    vl::CUIThreadQueue m_queue;
    std::deque<std::function<void()>> m_idle;
    struct Timer {
        int64_t due;
        std::function<void()> call;
    };
    std::map<vl::TimerId, Timer> m_timers;
    vl::TimerId m_lastTimer = 0;
    int64_t m_now = 0;
};

// A processing window that records what it was told.
class FakeProcessWindow : public vl::CProcessWindow {
public:
    void ShowControls(int shownStyle) override { style = shownStyle; }
    void SetTitle(const std::string& text) override { title = text; }
    void SetText(const std::string& line) override { text = line; }
    void SetRange(int32_t rangeLow, int32_t rangeHigh) override { low = rangeLow; high = rangeHigh; }
    void SetPos(int32_t position) override { positions.push_back(position); }
    void EnableCancel(bool enabled) override { cancelEnabled = enabled; }
    void Close() override { ++closes; }

    int style = -1;
    std::string title;
    std::string text;
    int32_t low = 0;
    int32_t high = 0;
    std::vector<int32_t> positions;
    bool cancelEnabled = true;
    int closes = 0;
};

// Runs processing dialogs behind one recording window.
class FakeProcessRunner : public vl::CProcessRunner {
public:
    int Run(vl::CProcessDialog& dialog) override {
        ++runs;
        return dialog.DoModal(window);
    }

    FakeProcessWindow window;
    int runs = 0;
};

}  // namespace vltest

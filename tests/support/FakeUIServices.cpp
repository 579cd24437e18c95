/*
 * Implements the scripted user-interface services and the fake frame and view. Each request is
 * recorded first, then answered from the front of its queue, and an empty queue means cancel
 * except for message boxes. Posted calls go to a UI-thread queue that Pump and PumpUntil drain.
 * Idle calls wait in their own list until RunIdle. Timers are keyed by increasing ids with due
 * times on a fake clock that only AdvanceClock moves.
 */
#include "support/FakeUIServices.h"

#include <gtest/gtest.h>

#include "framework/Document.h"

namespace vltest {

void FakeView::OnUpdate(vl::CView* sender, int hint) {
    updates.emplace_back(sender, hint);
}

// The frame owns its view and attaches it to the document as soon as it is built.
FakeFrame::FakeFrame(vl::CDocument& document) : view(std::make_unique<FakeView>()) {
    document.AddView(*view);
}

FakeFrame::~FakeFrame() {
    // The view is released before the destroyed flag is set, so a test that sees the flag also
    // knows the view is gone.
    view.reset();
    if (destroyed) *destroyed = true;
}

vl::MessageAnswer FakeUIServices::MessageBox(const std::string& text, vl::MessageButtons buttons,
                                             vl::MessageIcon icon) {
    messages.push_back({text, buttons, icon});
    // onMessage runs after recording and before an answer is taken, so it can queue the answer
    // this box returns. With nothing queued, the box answers with FirstAnswer for its buttons.
    if (onMessage) onMessage(messages.back());
    if (answers.empty()) return vl::FirstAnswer(buttons);
    const vl::MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::vector<std::string> FakeUIServices::OpenFileDialog(vl::FileDialogRequest& request) {
    dialogs.push_back(request);
    if (openAnswers.empty()) return {};
    std::vector<std::string> chosen = std::move(openAnswers.front());
    openAnswers.pop_front();
    return chosen;
}

std::string FakeUIServices::SaveFileDialog(vl::FileDialogRequest& request) {
    dialogs.push_back(request);
    if (saveAnswers.empty()) return {};
    // An encoding answer is used only when a save answer exists and the request offers encodings.
    // Otherwise it stays queued for a later dialog.
    if (!request.encodings.empty() && !encodingAnswers.empty()) {
        request.encoding = encodingAnswers.front();
        encodingAnswers.pop_front();
    }
    std::string chosen = std::move(saveAnswers.front());
    saveAnswers.pop_front();
    return chosen;
}

std::string FakeUIServices::FolderDialog(const std::string& title, const std::string& initial) {
    // The folder dialog is recorded as a FileDialogRequest so it appears in the same dialogs list
    // as file dialogs.
    vl::FileDialogRequest request;
    request.title = title;
    request.initialPath = initial;
    dialogs.push_back(request);
    if (folderAnswers.empty()) return {};
    std::string chosen = std::move(folderAnswers.front());
    folderAnswers.pop_front();
    return chosen;
}

bool FakeUIServices::ChooseFromList(vl::ListChoiceRequest& request) {
    choices.push_back(request);
    // A negative front entry is consumed and cancels. An empty queue cancels without consuming
    // anything.
    if (choiceAnswers.empty() || choiceAnswers.front() < 0) {
        if (!choiceAnswers.empty()) choiceAnswers.pop_front();
        return false;
    }
    request.chosen = choiceAnswers.front();
    choiceAnswers.pop_front();
    return true;
}

void FakeUIServices::BeginWaitCursor() {
    // waitDepth counts nesting and drops on EndWaitCursor, while waitCursors counts every begin.
    ++waitDepth;
    ++waitCursors;
}

vl::TimerId FakeUIServices::StartTimer(int milliseconds, std::function<void()> call) {
    // Ids start at 1. Due is the fake time plus the delay, so starting 50 ms at time 100 gives due
    // 150.
    m_timers[++m_lastTimer] = Timer{m_now + milliseconds, std::move(call)};
    return m_lastTimer;
}

void FakeUIServices::CallWhenIdle(std::function<void()> call) {
    m_idle.push_back(std::move(call));
}

void FakeUIServices::RunModalLoop(const std::function<bool()>& done) {
    EXPECT_TRUE(PumpUntil(done)) << "a modal loop did not end";
}

int FakeUIServices::Pump() {
    EXPECT_TRUE(m_queue.OnUIThread()) << "pumped from another thread";
    int count = 0;
    // RunOne is called until it reports nothing, so calls posted by running calls also run in this
    // pump.
    while (m_queue.RunOne())
        ++count;
    return count;
}

bool FakeUIServices::PumpUntil(const std::function<bool()>& done,
                               std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        Pump();
        if (done()) return true;
        // Between pumps this waits for a new post or the deadline, and done is checked after every
        // pump.
        if (!m_queue.WaitUntil(deadline)) return false;
    }
}

bool FakeUIServices::WaitForPost(std::chrono::milliseconds timeout) {
    return m_queue.WaitUntil(std::chrono::steady_clock::now() + timeout);
}

int FakeUIServices::RunIdle() {
    std::deque<std::function<void()>> calls;
    // Swapping first means calls queued while these run wait for the next RunIdle, and the count
    // covers only the swapped batch.
    calls.swap(m_idle);
    for (auto& call : calls)
        call();
    return static_cast<int>(calls.size());
}

void FakeUIServices::AdvanceClock(int milliseconds) {
    const int64_t until = m_now + milliseconds;
    for (;;) {
        auto next = m_timers.end();
        // Each round picks the earliest due timer within the window. Ties go to the first in id
        // order, since the test is strict. Timers started by a callback are seen in later rounds,
        // so they also run if due in time.
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
            if (it->second.due <= until && (next == m_timers.end() || it->second.due < next->second.due))
                next = it;
        if (next == m_timers.end()) break;
        // The clock is set to the due time before the call, so Now() inside it reads that time.
        // From 0 with timers at 10 and 30, advancing 20 runs only the first and leaves Now() at
        // 20.
        m_now = next->second.due;
        std::function<void()> call = std::move(next->second.call);
        m_timers.erase(next);
        call();
    }
    m_now = until;
}

std::unique_ptr<vl::CFrame> FakeUIServices::CreateFrame(vl::CDocument& document) {
    // With failFrames set no frame is made and framesMade is not counted.
    if (failFrames) return nullptr;
    ++framesMade;
    return std::make_unique<FakeFrame>(document);
}

bool FakeUIServices::OpenWithSystemHandler(const std::string& path) {
    opened.push_back(path);
    return true;
}

bool FakeUIServices::StartProgram(const std::string& program,
                                  const std::vector<std::string>& arguments) {
    started.emplace_back(program, arguments);
    return true;
}

}  // namespace vltest

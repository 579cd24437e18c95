#pragma once
// The user-interface services of the program run without a display: messages go to standard
// error, every question takes its default answer (the first button), dialogs are cancelled,
// frames are windowless, and posted calls and timers wait for the modal loop, which runs them
// in order.

#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>

#include "framework/UIServices.h"
#include "framework/UIThreadQueue.h"

namespace vl {

class CConsoleUIServices : public CUIServices {
public:
    explicit CConsoleUIServices(std::FILE* err);

    MessageAnswer MessageBox(const std::string& text, MessageButtons buttons,
                             MessageIcon icon) override;
    std::vector<std::string> OpenFileDialog(FileDialogRequest&) override { return {}; }
    std::string SaveFileDialog(FileDialogRequest&) override { return {}; }
    std::string FolderDialog(const std::string&, const std::string&) override { return {}; }
    // The properties go to standard error like every other message.
    void ShowFileProperties(const FilePropertiesRequest& request) override;
    void SetClipboardText(const std::string& text) override { m_clipboard = text; }
    std::string GetClipboardText() override { return m_clipboard; }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    TimerId StartTimer(int milliseconds, std::function<void()> call) override;
    void CancelTimer(TimerId timer) override { m_timers.erase(timer); }
    void CallWhenIdle(std::function<void()> call) override;
    void PostToUIThread(std::function<void()> call) override { m_queue.Post(std::move(call)); }
    void RunOnUIThreadAndWait(std::function<void()> call) override {
        m_queue.RunAndWait(std::move(call));
    }
    void RunModalLoop(const std::function<bool()>& done) override;
    std::unique_ptr<CFrame> CreateFrame(CDocument& document) override;
    bool OpenWithSystemHandler(const std::string& path) override;
    bool StartProgram(const std::string& program,
                      const std::vector<std::string>& arguments) override;

private:
    using Clock = std::chrono::steady_clock;
    struct Timer {
        Clock::time_point due;
        std::function<void()> call;
    };
    // Runs what is due: posted calls, then timers whose time has come, then idle calls when
    // nothing else was waiting. False when there was nothing to run.
    bool RunOnce();
    bool RunDueTimer();

    std::FILE* m_err;
    std::string m_clipboard;
    CUIThreadQueue m_queue;
    std::deque<std::function<void()>> m_idle;
    std::map<TimerId, Timer> m_timers;
    TimerId m_lastTimer = 0;
};

}  // namespace vl

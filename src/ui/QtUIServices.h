#pragma once
// The user-interface services with Qt: message boxes, Qt's own file and folder dialogs (never
// the desktop's native ones, so that tests and offscreen runs can drive them), the clipboard, the
// wait cursor, timers and idle calls on the event loop, calls from other threads, frames made by
// the main window, and the desktop's handlers for paths and programs.
//
//     CQtUIServices ui;
//     ui.SetFrameFactory([&](CDocument& document) { return mainFrame.CreateFrame(document); });

#include <QObject>
#include <functional>
#include <memory>
#include <unordered_map>

#include "framework/UIServices.h"

class QTimer;
class QWidget;

namespace vl {

class CQtUIServices : public QObject, public CUIServices {
    Q_OBJECT
public:
    using FrameFactory = std::function<std::unique_ptr<CFrame>(CDocument&)>;

    CQtUIServices();
    ~CQtUIServices() override;

    void SetFrameFactory(FrameFactory factory) { m_frameFactory = std::move(factory); }
    // Tests answer message boxes without showing them: each box takes the next answer, or its
    // first button when none is left, and its text is kept in Answered().
    void SetScriptedAnswers(std::vector<MessageAnswer> answers);
    const std::vector<std::string>& Answered() const { return m_answered; }

    MessageAnswer MessageBox(const std::string& text, MessageButtons buttons,
                             MessageIcon icon) override;
    std::vector<std::string> OpenFileDialog(FileDialogRequest& request) override;
    std::string SaveFileDialog(FileDialogRequest& request) override;
    std::string FolderDialog(const std::string& title, const std::string& initial) override;
    bool ChooseFromList(ListChoiceRequest& request) override;
    void ShowFileProperties(const FilePropertiesRequest& request) override;

    void SetClipboardText(const std::string& text) override;
    std::string GetClipboardText() override;

    void BeginWaitCursor() override;
    void EndWaitCursor() override;

    TimerId StartTimer(int milliseconds, std::function<void()> call) override;
    void CancelTimer(TimerId timer) override;
    void CallWhenIdle(std::function<void()> call) override;

    void PostToUIThread(std::function<void()> call) override;
    void RunOnUIThreadAndWait(std::function<void()> call) override;
    void RunModalLoop(const std::function<bool()>& done) override;

    std::unique_ptr<CFrame> CreateFrame(CDocument& document) override;

    bool OpenWithSystemHandler(const std::string& path) override;
    bool StartProgram(const std::string& program,
                      const std::vector<std::string>& arguments) override;

    // The window dialogs and message boxes belong to: the active one, else the main window.
    static QWidget* DialogParent();

private:
    FrameFactory m_frameFactory;
    std::unordered_map<TimerId, QTimer*> m_timers;
    TimerId m_nextTimer = 1;
    int m_waitDepth = 0;
    bool m_scripted = false;
    std::vector<MessageAnswer> m_answers;
    std::vector<std::string> m_answered;
};

}  // namespace vl

#pragma once
// What documents, kinds and commands ask of the windowing side: message boxes, file and folder
// dialogs, the clipboard, the wait cursor, timers and idle moments, calls between threads,
// frames for new documents, and the system's handlers. The desktop program implements it with
// its toolkit, the headless program on the console, and tests with a scripted fake.
//
//     if (ui.MessageBox(FormatMessage(kReloadQuestion, path), kYesNo, kIconQuestion) == kYes)
//         document.Reload();

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vl {

class CDocument;
class CFrame;

// Buttons of a message box.
enum MessageButtons : int { kOk = 0, kOkCancel = 1, kYesNoCancel = 3, kYesNo = 4 };
// Icons of a message box.
enum MessageIcon : int { kIconNone = 0, kIconError = 0x10, kIconQuestion = 0x20,
                         kIconWarning = 0x30, kIconInformation = 0x40 };
// The button a message box was closed with.
enum MessageAnswer : int { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

// The answer a message box gives when nobody can be asked: the first button.
MessageAnswer FirstAnswer(MessageButtons buttons);

// A file dialog's question. The filter is a list of "description|patterns" pairs ending in
// "||", as "Comparison Files (*.cmp)|*.cmp|All Files (*.*)|*.*||".
struct FileDialogRequest {
    std::string title;
    std::string filter;
    std::string defaultExtension;  // without the dot; added to a name given without one
    std::string initialPath;
    int filterIndex = 0;           // 0-based filter shown first; the chosen one on return
    bool allowMultiple = false;    // open dialogs only
    // A save dialog that also asks in which encoding to save: the entries to list (none: the
    // dialog asks nothing) and the one shown first; on return, the one chosen.
    std::vector<std::string> encodings;
    int encoding = -1;
};

// The dialog that asks for comparison files: their filter and extension.
FileDialogRequest ComparisonFileDialog(const std::string& initialPath = std::string());

// A choice of one entry from a list (the line-ending and encoding choices of the text editor).
struct ListChoiceRequest {
    std::string title;
    std::vector<std::string> entries;
    int chosen = -1;  // the entry shown first; on return, the one chosen
};

// What the File Properties dialog shows of a file: rows of a label and its value, already in
// words, so that every implementation shows the same facts and formats none of them.
struct FilePropertiesRequest {
    std::string path;
    std::vector<std::pair<std::string, std::string>> rows;
};

using TimerId = uint32_t;

class CUIServices {
public:
    virtual ~CUIServices() = default;

    // Shows the text and waits for a button.
    virtual MessageAnswer MessageBox(const std::string& text, MessageButtons buttons,
                                     MessageIcon icon) = 0;
    // The chosen files, none when the user cancelled.
    virtual std::vector<std::string> OpenFileDialog(FileDialogRequest& request) = 0;
    // The chosen file, empty when the user cancelled. Replacing an existing file is confirmed
    // by the dialog.
    virtual std::string SaveFileDialog(FileDialogRequest& request) = 0;
    virtual std::string FolderDialog(const std::string& title, const std::string& initial) = 0;
    // Lets the user pick one entry; false when cancelled. Without an implementation of its own
    // a service cancels.
    virtual bool ChooseFromList(ListChoiceRequest& request);
    // Shows the rows and waits until the user closes them. By default they are shown as the
    // text of a message box, one "label: value" line each.
    virtual void ShowFileProperties(const FilePropertiesRequest& request);

    virtual void SetClipboardText(const std::string& text) = 0;
    virtual std::string GetClipboardText() = 0;

    // Nested: the cursor shows waiting until every Begin has had its End (see CWaitCursor).
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;

    // Runs the call once on the user-interface thread after the delay, unless cancelled first.
    virtual TimerId StartTimer(int milliseconds, std::function<void()> call) = 0;
    virtual void CancelTimer(TimerId timer) = 0;
    // Runs the call once at the next idle moment of the user-interface thread.
    virtual void CallWhenIdle(std::function<void()> call) = 0;

    // From any thread: queues the call for the user-interface thread and returns.
    virtual void PostToUIThread(std::function<void()> call) = 0;
    // From any thread: runs the call on the user-interface thread and returns when it has run
    // (at once when called on that thread).
    virtual void RunOnUIThreadAndWait(std::function<void()> call) = 0;
    // Runs the user-interface thread's events until done() holds: a modal wait.
    virtual void RunModalLoop(const std::function<bool()>& done) = 0;

    // A frame window with the views of a new document; none when it cannot be made.
    virtual std::unique_ptr<CFrame> CreateFrame(CDocument& document) = 0;

    // Opens the path with the system's handler for it; false when none could be started.
    virtual bool OpenWithSystemHandler(const std::string& path) = 0;
    // Starts the program with the arguments and does not wait; false when it could not start.
    virtual bool StartProgram(const std::string& program,
                              const std::vector<std::string>& arguments) = 0;
};

// Shows the waiting cursor for its lifetime.
class CWaitCursor {
public:
    explicit CWaitCursor(CUIServices& ui) : m_ui(ui) { m_ui.BeginWaitCursor(); }
    ~CWaitCursor() { m_ui.EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    CUIServices& m_ui;
};

// The rows of the properties as "label: value" lines.
std::string FilePropertiesText(const FilePropertiesRequest& request);

// The message with its "%s" replaced by the argument (only the first one).
std::string FormatMessage(const std::string& format, const std::string& argument);

}  // namespace vl

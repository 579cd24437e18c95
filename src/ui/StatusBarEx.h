#pragma once
// The main window's status bar, and the progress sink of long work on the user-interface
// thread: Begin shows a progress bar, End hides it and the idle text returns. On the right it
// shows where the active view's caret is and how its text is stored (see StatusFields.h).

#include <QStatusBar>

#include "framework/ProcessCallback.h"
#include "framework/StatusFields.h"

class QLabel;
class QProgressBar;

namespace vl {

class CStatusBarEx : public QStatusBar, public CProcessCallback {
public:
    // What the bar says while nothing runs.
    static constexpr const char* kIdleText = "Ready";

    explicit CStatusBarEx(QWidget* parent = nullptr);

    void Begin() override;
    void End() override;
    void SetRange(int32_t low, int32_t high) override;
    void SetPos(int32_t position) override;
    void SetText(const std::string& text) override;

    bool Busy() const;
    QString Text() const;

    // The caret, encoding and line-ending fields of the active view; none hides them.
    void ShowFields(const StatusFields* fields);
    // What the fields say, as shown ("Ln 3, Col 7", "UTF-8", "LF"); empty while hidden.
    QString CaretText() const;
    QString EncodingText() const;
    QString LineEndingText() const;

private:
    QLabel* m_text;
    QProgressBar* m_progress;
    QLabel* m_caret;
    QLabel* m_encoding;
    QLabel* m_lineEndings;
};

}  // namespace vl

#pragma once
// The main window's status bar, and the progress sink of long work on the user-interface
// thread: Begin shows a progress bar, End hides it and the idle text returns.

#include <QStatusBar>

#include "framework/ProcessCallback.h"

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

private:
    QLabel* m_text;
    QProgressBar* m_progress;
};

}  // namespace vl

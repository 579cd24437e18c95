#pragma once
// The processing window: a small modal window with a text line, a progress bar or a busy
// animation, and Cancel, over the framework's processing dialog, which runs the job and closes
// the window when it ends. Closing the window only asks the job to stop.
//
//     CProcessDialog dialog(ui, job, kProcessingTitle, kProcessingText, CProcessDialog::kStyleProgress);
//     const int result = RunProcessDialog(dialog, mainWindow);

#include <QDialog>

#include "framework/ProcessDialog.h"
#include "framework/ProcessRunner.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vl {

class CQtProcessWindow : public QDialog, public CProcessWindow {
    Q_OBJECT
public:
    CQtProcessWindow(CProcessDialog& dialog, QWidget* parent = nullptr);
    // A window handed to logic that makes its own processing dialog for each job (report
    // writers): it shows what the job reports, but knows no job to cancel, so closing it waits
    // for the job. Such jobs run without Cancel.
    explicit CQtProcessWindow(QWidget* parent = nullptr);

    void ShowControls(int style) override;
    void SetTitle(const std::string& title) override;
    void SetText(const std::string& text) override;
    void SetRange(int32_t low, int32_t high) override;
    void SetPos(int32_t position) override;
    void EnableCancel(bool enabled) override;
    void Close() override;

    QProgressBar* Progress() const { return m_progress; }
    QPushButton* CancelButton() const { return m_cancel; }
    QLabel* TextLine() const { return m_text; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // The job's dialog, asked to stop when the window is closed; none for a shared window.
    CProcessDialog* m_dialog;
    QLabel* m_text;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    bool m_closing = false;
};

// Runs the dialog's job behind the window; the job's result.
int RunProcessDialog(CProcessDialog& dialog, QWidget* parent);

// Runs dialogs behind the window, modal over the parent.
class CQtProcessRunner : public CProcessRunner {
public:
    explicit CQtProcessRunner(QWidget* parent) : m_parent(parent) {}
    int Run(CProcessDialog& dialog) override { return RunProcessDialog(dialog, m_parent); }

private:
    QWidget* m_parent;
};

}  // namespace vl

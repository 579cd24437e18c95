#pragma once
// The processing dialog: a small modal window that runs one job on a worker thread, shows its
// progress, and closes when the job ends. Closing the window (or Cancel) while the job runs
// marks it cancelled, which the job sees through its sink; the window goes away only when the
// job has ended. The window is drawn by the user interface (CProcessWindow); the logic is here.
//
//     CProcessDialog dialog(ui, [&](CProcessCallback& sink) { return WriteReport(sink); },
//                           kProcessingTitle, kProcessingText, CProcessDialog::kStyleProgress);
//     const int result = dialog.DoModal(window);

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "framework/ProcessCallback.h"

namespace vl {

class CUIServices;

// The titles and texts of the processing dialog's users.
constexpr const char* kProcessingTitle = "Processing";
constexpr const char* kProcessingText = "Processing..., Please wait";
constexpr const char* kPreparingTitle = "Preparing";
constexpr const char* kPreparingText = "Preparing..., Please wait";

// The window of a processing dialog, as the user interface draws it.
class CProcessWindow {
public:
    virtual ~CProcessWindow() = default;
    // Shows the controls the style asks for and greys out the window's Close command.
    virtual void ShowControls(int style) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetRange(int32_t low, int32_t high) = 0;
    virtual void SetPos(int32_t position) = 0;
    virtual void EnableCancel(bool enabled) = 0;
    virtual void Close() = 0;
};

class CProcessDialog : public CProcessCallback {
public:
    using Job = std::function<int(CProcessCallback& sink)>;
    // Style bits; the progress bar and the animation exclude each other, the bar wins.
    enum Style : int { kStyleProgress = 1, kStyleAnimation = 2, kStyleCancel = 4 };
    // The job's result when its thread could not be started.
    static constexpr int kNotStarted = -1;

    CProcessDialog(CUIServices& ui, Job job, std::string title, std::string text, int style);
    // Waits for the worker.
    ~CProcessDialog() override;
    CProcessDialog(const CProcessDialog&) = delete;
    CProcessDialog& operator=(const CProcessDialog&) = delete;

    int Style() const { return m_style; }
    // Shows the window, runs the job and returns its result when it has ended and the window
    // is closed.
    int DoModal(CProcessWindow& window);
    // The user closed the window or pressed Cancel.
    void OnCloseRequest();

    bool Finished() const { return m_finished; }

    // The sink, called on the worker thread; each call reaches the window on the user-interface
    // thread.
    void Begin() override {}
    void End() override {}
    void SetRange(int32_t low, int32_t high) override;
    void SetPos(int32_t position) override;
    void SetText(const std::string& text) override;
    bool IsCancelled() const override { return m_cancelled; }

private:
    CUIServices& m_ui;
    Job m_job;
    std::string m_title;
    std::string m_text;
    int m_style;
    CProcessWindow* m_window = nullptr;
    std::thread m_worker;
    int m_result = kNotStarted;
    bool m_finished = false;  // user-interface thread only
    std::atomic<bool> m_cancelled{false};
};

}  // namespace vl

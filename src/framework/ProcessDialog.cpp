/*
 * Runs one job on a worker thread while the user-interface thread waits in a modal loop, and
 * forwards each progress call to the window as a post to that thread. The last post sets
 * m_finished, so the loop ends only after earlier progress posts have reached the window.
 */
#include "framework/ProcessDialog.h"

#include <system_error>

#include "framework/UIServices.h"

namespace vl {

CProcessDialog::CProcessDialog(CUIServices& ui, Job job, std::string title, std::string text,
                               int style)
    : m_ui(ui),
      m_job(std::move(job)),
      m_title(std::move(title)),
      m_text(std::move(text)),
      m_style(style & kStyleProgress ? style & ~kStyleAnimation : style) {}

CProcessDialog::~CProcessDialog() {
    if (m_worker.joinable()) m_worker.join();
}

int CProcessDialog::DoModal(CProcessWindow& window) {
    m_window = &window;
    window.ShowControls(m_style);
    window.SetTitle(m_title);
    window.SetText(m_text);
    try {
        m_worker = std::thread([this] {
            const int result = m_job(*this);
            // Queued after every progress call of the job, so those reach the window first.
            m_ui.PostToUIThread([this, result] {
                m_result = result;
                m_finished = true;
            });
        });
    } catch (const std::system_error&) {
        window.Close();
        m_window = nullptr;
        // std::thread throws std::system_error when no thread can be started; the window closes
        // again and the job never runs.
        return kNotStarted;
    }
    m_ui.RunModalLoop([this] { return m_finished; });
    m_worker.join();
    window.Close();
    m_window = nullptr;
    return m_result;
}

void CProcessDialog::OnCloseRequest() {
    // Once the job has finished or is already cancelled, a further close request changes nothing.
    if (m_finished || m_cancelled) return;
    m_cancelled = true;
    if (m_window) m_window->EnableCancel(false);
}

void CProcessDialog::SetRange(int32_t low, int32_t high) {
    if (!(m_style & kStyleProgress)) return;
    m_ui.PostToUIThread([this, low, high] {
        // Posts that run after DoModal has closed the window find no window and do nothing.
        if (!m_window) return;
        m_window->SetRange(low, high);
        m_window->SetPos(low);
    });
}

void CProcessDialog::SetPos(int32_t position) {
    if (!(m_style & kStyleProgress)) return;
    m_ui.PostToUIThread([this, position] {
        if (m_window) m_window->SetPos(position);
    });
}

void CProcessDialog::SetText(const std::string& text) {
    m_ui.PostToUIThread([this, text] {
        if (m_window) m_window->SetText(text);
    });
}

}  // namespace vl

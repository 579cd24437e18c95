/*
 * Desktop form of CAppDocuments: the main frame is made at CreateMainWindow, which also gives the
 * UI services a factory for document frames and forwards comparison changes to the frame's
 * comparisons bar. Until then the frame is null, and showing the window, opening the start page
 * and comparing files do nothing.
 */
#include "ui/DesktopDocuments.h"

#include "app/VarnaloftApp.h"
#include "platform/FileWatcher.h"
#include "app/ProgramKinds.h"
#include "ui/CompareFilesDialog.h"
#include "ui/HelpDialog.h"
#include "ui/ComparisonsBar.h"
#include "ui/MainFrame.h"
#include "ui/QtUIServices.h"

namespace vl {

CDesktopDocuments::CDesktopDocuments(CVarnaloftApp& app, CQtUIServices& ui,
                                     RegisterKinds registerKinds)
    : CAppDocuments(app, ui, CFileWatcher::Instance(), std::move(registerKinds)),
      m_app(app), m_ui(ui) {}

CDesktopDocuments::~CDesktopDocuments() {
    // The documents go while their windows and the bars they tell are still there.
    Manager().CloseAllDocuments(/*ask=*/false);
    // The frame factory is cleared before the frame is destroyed, so it never calls into a
    // destroyed frame.
    m_ui.SetFrameFactory({});
    m_frame.reset();
}

bool CDesktopDocuments::CreateMainWindow() {
    m_frame = std::make_unique<CMainFrame>(m_app, *this, m_ui);
    m_ui.SetFrameFactory([this](CDocument& document) { return m_frame->CreateFrame(document); });
    SetComparisonsObserver([this](CCompareDocument& document, ComparisonChange change) {
        CComparisonsBar& bar = m_frame->ComparisonsBar();
        switch (change) {
            // Each change goes to the bar made with the frame; the frame exists here because the
            // observer is set only after it is made.
            case ComparisonChange::kAdded: return bar.Add(document);
            case ComparisonChange::kResultChanged: return bar.UpdateResult(document);
            case ComparisonChange::kRemoved: return bar.Remove(document);
        }
    });
    return true;
}

void CDesktopDocuments::ShowMainWindow() {
    if (m_frame && m_showWindow) m_frame->ShowRestored();
}

void CDesktopDocuments::OpenStartPage() {
    if (m_frame) m_frame->ShowStartPage();
}

void CDesktopDocuments::ShowHelpTopic(const std::string&) {
    ShowCommandLineHelp(m_frame.get());
}

void CDesktopDocuments::CompareFiles(const std::string& firstPath, int) {
    if (!m_frame) return;
    // Nothing opens when the dialog is cancelled.
    if (auto request = RunCompareFilesDialog(m_frame.get(), m_app, m_ui, firstPath))
        OpenComparison(*request);
}

CAppDocuments::RegisterKinds DesktopKinds(CVarnaloftApp& app) {
    return [&app](CDocManagerEx& manager, CDocumentHost& host) {
        RegisterProgramKinds(manager, host, app);
    };
}

}  // namespace vl

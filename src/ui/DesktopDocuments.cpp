#include "ui/DesktopDocuments.h"

#include "app/VarnaloftApp.h"
#include "platform/FileWatcher.h"
#include "textcompare/TextCompareDoc.h"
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
    m_ui.SetFrameFactory({});
    m_frame.reset();
}

bool CDesktopDocuments::CreateMainWindow() {
    m_frame = std::make_unique<CMainFrame>(m_app, *this, m_ui);
    m_ui.SetFrameFactory([this](CDocument& document) { return m_frame->CreateFrame(document); });
    return true;
}

void CDesktopDocuments::ShowMainWindow() {
    if (m_frame && m_showWindow) m_frame->ShowRestored();
}

void CDesktopDocuments::OpenStartPage() {
    if (m_frame) m_frame->ShowStartPage();
}

void CDesktopDocuments::ComparisonLoaded(CCompareDocument& document) {
    if (m_frame) m_frame->ComparisonsBar().Add(document);
}

void CDesktopDocuments::ComparisonResultChanged(CCompareDocument& document) {
    if (m_frame) m_frame->ComparisonsBar().UpdateResult(document);
}

void CDesktopDocuments::ComparisonClosed(CCompareDocument& document) {
    if (m_frame) m_frame->ComparisonsBar().Remove(document);
}

void CDesktopDocuments::AddToRecentComparisons(const CCompareParams& request) {
    CAppDocuments::AddToRecentComparisons(request);
    if (m_frame) m_frame->RefreshStartPage();
}

CAppDocuments::RegisterKinds DesktopKinds(CVarnaloftApp& app) {
    return [&app](CDocManagerEx& manager, CDocumentHost& host) {
        // In their order: start page, folder comparison, binary comparison, binary editor, text
        // editor, text comparison. The text editor's kind registers here when it lands
        // (RegisterTextEditKind); the kinds not yet written say so when asked for.
        RegisterTextCompareKind(manager, host, app.TextOptions());
    };
}

}  // namespace vl

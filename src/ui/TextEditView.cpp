/*
 * Shows a text document's buffer in a single text pane and keeps that pane in step with the
 * document. The constructor hands the pane the buffer and the shared recent-find list, and reports
 * caret moves to the status listener. It also binds the two export commands. OnUpdate chooses
 * between re-pointing the pane, rebuilding its options and a plain repaint. Export raises a flag
 * for the length of the export, so that a file-changed notice arriving meanwhile is held (only the
 * last path) and passed to the base view once the export returns.
 */
#include "ui/TextEditView.h"

#include <utility>

#include "syntax/SyntaxEditor.h"
#include "syntax/SyntaxExportCommands.h"
#include "text/TextEditDoc.h"
#include "ui/ProcessWindow.h"
#include "ui/TextPane.h"
#include "ui/TextPaneColumns.h"
#include "ui/TextPaneExportView.h"

namespace vl {

CTextEditView::CTextEditView(CTextEditDoc& document, CSyntaxEditor& editor, CUIServices& ui)
    : m_document(document), m_editor(editor), m_ui(ui), m_pane(std::make_unique<CTextPane>()) {
    ApplyOptions();
    m_pane->SetBuffer(&m_document.Buffer());
    m_pane->SetRecentFinds(&m_editor.recentFind);
    // The pane is the connection's context object, so the slot goes away with the pane; no status
    // call is made while no listener is set.
    QObject::connect(m_pane.get(), &CTextPane::caretMoved, m_pane.get(), [this] {
        if (m_statusListener) m_statusListener();
    });
    OnCommand(kCommandExportHtml, [this] { Export(false); });
    OnCommand(kCommandExportPreview, [this] { Export(true); });
}

CTextEditView::~CTextEditView() {
    // The listener is dropped before the pane is detached, so the teardown sends nothing to a
    // status bar.
    m_statusListener = nullptr;
    // The buffer may stay with the document a little longer: it must not tell a pane that is
    // gone.
    m_pane->SetBuffer(nullptr);
}

QWidget* CTextEditView::Widget() {
    return m_pane.get();
}

void CTextEditView::ApplyOptions() {
    // A copy: the document's two display switches apply to this pane only and leave the shared
    // editor settings as they were.
    CSyntaxEditOptions options = m_editor;
    options.whitespace = m_document.ShowWhitespace();
    options.lineEndings = m_document.ShowLineEndings();
    m_pane->SetOptions(options);
}

void CTextEditView::OnUpdate(CView*, int hint) {
    switch (hint) {
        // A new buffer goes through SetBuffer, which also puts the caret and both scroll bars back
        // at the start; every hint not named below costs only a repaint.
        case kHintBufferReplaced:
            m_pane->SetBuffer(&m_document.Buffer());
            break;
        case kHintDisplaySwitches:
        case kHintSettings:
            ApplyOptions();
            break;
        default:
            m_pane->viewport()->update();
            break;
    }
    // The encoding or the line endings may have changed with the document.
    if (m_statusListener) m_statusListener();
}

void CTextEditView::Export(bool preview) {
    CTextPaneExportView view(*m_pane);
    CQtProcessRunner runner(m_pane->window());
    // The flag is set and cleared around a call that does not return until the export is over, so
    // OnFileChanged sees it for exactly that time.
    m_exporting = true;
    if (preview) ExportPreview(m_ui, runner, m_editor, view, m_document.GetPathName());
    else ExportAsHtmlFile(m_ui, runner, m_editor, view, m_document.GetPathName());
    m_exporting = false;
    if (!m_changedWhileExporting.empty()) {
        // std::exchange empties the stored path before the base handles it, so a change reported
        // during that handling is kept rather than wiped.
        const std::string path = std::exchange(m_changedWhileExporting, {});
        CQtView::OnFileChanged(path);
    }
}

void CTextEditView::OnFileChanged(const std::string& path) {
    if (m_exporting) m_changedWhileExporting = path;
    else CQtView::OnFileChanged(path);
}

StatusFields CTextEditView::CurrentStatusFields() const {
    return CaretStatusFields(m_document.Buffer(), m_pane->Caret(), m_document.Buffer());
}

void CTextEditView::SetStatusListener(std::function<void()> listener) {
    m_statusListener = std::move(listener);
}

}  // namespace vl

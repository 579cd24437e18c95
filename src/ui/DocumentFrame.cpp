/*
 * Hosts each document's view in an MDI subwindow, and provides a fallback view that shows a
 * document summary. CDocumentFrame owns the view, registers it with the document and adds a hidden
 * window to the area; Show refreshes the view and then shows and activates the window. Closing the
 * window becomes a request to the document's template, whose closing destroys the frame, which
 * hides the window and lets Qt delete it later.
 */
#include "ui/DocumentFrame.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>

#include "framework/CompareDocument.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/EditDocument.h"
#include "text/CompareResult.h"
#include "ui/Icons.h"
#include "ui/QtText.h"

namespace vl {

namespace {

const char* KindText(int kind) {
    switch (kind) {
        case CCompareParams::kText: return "Text comparison";
        case CCompareParams::kBinary: return "Binary comparison";
        case CCompareParams::kFolder: return "Folder comparison";
        default: return "Comparison";
    }
}

QString SideText(const CompareSide& side) {
    // Paths are HTML-escaped because the summary is shown as rich text; an empty path shows as
    // "(empty)".
    const QString path = side.path.empty() ? QStringLiteral("(empty)") : ToQ(side.path).toHtmlEscaped();
    return side.readOnly ? path + QStringLiteral(" (read-only)") : path;
}

QString Summary(const CDocument& document) {
    // A comparison with no request yet shows nothing; other documents show only their path or
    // "Untitled".
    if (const auto* comparison = dynamic_cast<const CCompareDocument*>(&document)) {
        const CCompareParams* request = comparison->Request();
        if (!request) return {};
        return QStringLiteral("<h3>%1</h3><p>Left: %2<br>Right: %3</p><p>Result: %4</p>")
            .arg(KindText(request->kind), SideText(request->sides[0]),
                 SideText(request->sides[1]), CompareResultText(comparison->GetResult()));
    }
    const QString path = document.GetPathName().empty()
                             ? QStringLiteral("Untitled")
                             : ToQ(document.GetPathName()).toHtmlEscaped();
    return QStringLiteral("<h3>%1</h3>").arg(path);
}

}  // namespace

CSummaryView::CSummaryView() : m_label(std::make_unique<QLabel>()) {
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setTextFormat(Qt::RichText);
    m_label->setWordWrap(true);
    // Strong focus lets the label take the focus Activate gives the view's widget.
    m_label->setFocusPolicy(Qt::StrongFocus);
    m_label->setMargin(24);
}

CSummaryView::~CSummaryView() = default;

QWidget* CSummaryView::Widget() {
    return m_label.get();
}

void CSummaryView::OnUpdate(CView*, int) {
    if (const CDocument* document = GetDocument()) m_label->setText(Summary(*document));
}

void CDocumentWindow::closeEvent(QCloseEvent* event) {
    // The kind decides, after the close questions; when it closes the document it destroys
    // the frame, which hides and deletes this window.
    event->ignore();
    if (m_frame) m_frame->RequestClose();
}

CDocumentFrame::CDocumentFrame(QMdiArea& area, CDocument& document,
                               std::unique_ptr<CQtView> view)
    : m_area(area), m_document(document), m_view(std::move(view)),
      m_window(new CDocumentWindow(*this)) {
    // Qt must not delete the window on close; the frame's destructor arranges its deletion.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    // The window keeps the view's widget only while the frame lives: the view owns it.
    m_window->setWidget(m_view->Widget());
    m_area.addSubWindow(m_window);
    m_window->hide();
    document.AddView(*m_view);
}

CDocumentFrame::~CDocumentFrame() {
    m_window->Detach();
    QWidget* widget = m_window->widget();
    // Reparented before the view is reset, so the window never holds a widget that has been freed.
    if (widget) widget->setParent(nullptr);  // the view deletes it
    m_view.reset();
    // Out of the area (and its tabs) at once; deleted once the event that closed it is over, and
    // with the area when no event loop runs again.
    m_area.removeSubWindow(m_window);
    m_window->hide();
    m_window->setParent(m_area.parentWidget() ? m_area.parentWidget() : &m_area);
    m_window->deleteLater();
}

void CDocumentFrame::Show(bool visible) {
    // The view is refreshed even when hiding, and the icon is set only once the comparison has a
    // request.
    m_view->OnUpdate(nullptr, kHintAll);
    if (const auto* comparison = dynamic_cast<const CCompareDocument*>(&m_document))
        if (comparison->Request()) m_window->setWindowIcon(KindIcon(comparison->Request()->kind));
    if (!visible) {
        m_window->hide();
        return;
    }
    // In tabbed mode the subwindow is maximised so it fills its tab.
    if (m_area.viewMode() == QMdiArea::TabbedView) m_window->showMaximized();
    else m_window->show();
    Activate();
}

void CDocumentFrame::Activate() {
    m_area.setActiveSubWindow(m_window);
    // Focus goes to the view's widget, not to the subwindow itself.
    if (QWidget* widget = m_window->widget()) widget->setFocus();
}

void CDocumentFrame::SetTitle(const std::string& title) {
    m_window->setWindowTitle(ToQ(title));
    // The view is told that only the title changed.
    m_view->OnUpdate(nullptr, kHintTitle);
}

void CDocumentFrame::RequestClose() {
    // A document without a template is never closed from here, and its window stays open.
    if (CCommonDocTemplate* kind = m_document.Template()) kind->CloseDocument(m_document);
}

}  // namespace vl

/*
 * Assembles the two-pane comparison window around a document: a path bar over each pane, a
 * splitter with an optional merging bar between the panes, and a map bar beside them. The
 * constructor builds the widgets, wires each pane's focus, caret, scroll and path bar callbacks,
 * and attaches the map and merging bars. It then applies the settings and registers both panes as
 * document views; the destructor detaches and unregisters them. Document updates reach OnUpdate,
 * which refreshes the path bars, status and side bars and fires the window's optional callbacks.
 * While synchronized scrolling is on, one pane's scrolling is mirrored on the other.
 */
#include "ui/TextCompareWindow.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "app/GeneralOptions.h"
#include "syntax/SyntaxEditOptions.h"
#include "textcompare/TextCompareColors.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextCompareOptions.h"
#include "textcompare/TextCompareView.h"
#include "ui/PathBar.h"
#include "ui/TextCompareMapView.h"
#include "ui/TextComparePane.h"
#include "ui/TextMergeToolBar.h"
#include "ui/TextPaneColumns.h"

namespace vl {

CTextCompareWindow::CTextCompareWindow(CTextCompareDoc& document,
                                       const CSyntaxEditOptions& editor,
                                       const CTextCompareOptions& options,
                                       const CGeneralOptions& general,
                                       const CSettingsStore& settings)
    : m_document(document), m_editor(editor), m_options(options), m_general(general),
      m_settings(settings), m_root(std::make_unique<QWidget>()) {
    m_root->setObjectName(QStringLiteral("TextCompareWindow"));
    for (int side = 0; side < 2; ++side) {
        // Created without a parent; BuildLayout places them in the splitter, after which the root
        // widget's tree owns them.
        m_panes[side] = new CTextComparePane(document, side);
        m_bars[side] = new CPathBar();
        // One height for both, so that the merging bar can stand level with the panes.
        m_bars[side]->setFixedHeight(m_bars[side]->sizeHint().height());
    }
    // Order matters: BuildLayout creates the slots that AddBars fills, and ApplySettings uses the
    // map and merging bar that AddBars creates.
    BuildLayout();
    for (int side = 0; side < 2; ++side) ConnectPane(side);
    AddBars();
    ApplySettings();
    // The panes are views of the document in their own right: it moves their carets and asks
    // for their selections.
    for (CTextComparePane* pane : m_panes) {
        // Each pane takes its side's buffer before the document can reach it as a view.
        pane->FollowDocument();
        document.AddView(*pane);
    }
    // Left pane at first; the activated handler moves the proxy to whichever pane later takes the
    // focus.
    m_root->setFocusProxy(m_panes[0]);
}

CTextCompareWindow::~CTextCompareWindow() {
    // The bars are detached first, so they hold neither the document nor the panes while the
    // widgets go.
    m_map->Attach(nullptr, nullptr, nullptr);
    m_mergeBar->Attach(nullptr, nullptr, nullptr);
    for (CTextComparePane* pane : m_panes) {
        // Removed only while GetDocument reports one, so a pane the document has already dropped
        // isn't removed again.
        if (pane->GetDocument()) m_document.RemoveView(*pane);
        pane->SetBuffer(nullptr);
    }
}

QWidget* CTextCompareWindow::Widget() {
    return m_root.get();
}

CView* CTextCompareWindow::ActiveView() {
    return m_panes[m_active];
}

void CTextCompareWindow::BuildLayout() {
    auto* outer = new QHBoxLayout(m_root.get());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_splitter = new QSplitter(m_root.get());
    // Dragging the handle cannot shrink a pane's box to nothing.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(3);
    for (int side = 0; side < 2; ++side) {
        auto* box = new QWidget(m_splitter);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(m_bars[side]);
        column->addWidget(m_panes[side], 1);
        m_splitter->addWidget(box);
        // The merge slot goes between the two boxes, so the splitter holds left box 0, merge slot
        // 1 and right box 2; the stretch factors below use these indices.
        if (side == 0) {
            // The merging bar's place: empty and hidden until one is given.
            m_mergeSlot = new QWidget(m_splitter);
            auto* slot = new QVBoxLayout(m_mergeSlot);
            slot->setContentsMargins(0, 0, 0, 0);
            m_splitter->addWidget(m_mergeSlot);
            m_mergeSlot->hide();
        }
    }
    // Only the two pane boxes grow when the splitter resizes; the merge slot keeps its width.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(2, 1);
    outer->addWidget(m_splitter, 1);
    // The map column sits outside the splitter, so the handle never moves it.
    m_mapSlot = new QVBoxLayout();
    m_mapSlot->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(m_mapSlot);
}

void CTextCompareWindow::AddBars() {
    m_map = new CTextCompareMapView();
    m_mergeBar = new CTextMergeToolBar();
    m_map->Attach(&m_document, m_panes[0], m_panes[1]);
    m_mergeBar->Attach(&m_document, m_panes[0], m_panes[1]);
    m_map->SetColors(&m_colors);
    // Both bars activate a pane by side: Activate focuses it and records it as active.
    const auto activate = [this](int side) { Activate(side); };
    m_map->SetActivatePane(activate);
    m_mergeBar->SetActivatePane(activate);
    // "Merging Tool Bar" in the bar's own menu hides it in this window; the settings show it
    // again.
    m_mergeBar->SetToggleHandler([this] { m_mergeSlot->setVisible(!m_mergeSlot->isVisible()); });
    // Adds both bars to their slots and shows the merge slot; ApplySettings, which runs after this
    // in the constructor, sets the final visibility from the options.
    SetSideWidgets(m_map, m_mergeBar);
}

void CTextCompareWindow::Activate(int side) {
    // Focus arriving runs the pane's activated handler, which also sets m_active. The assignment
    // below covers a pane that already had the focus, where no focus event comes.
    m_panes[side]->setFocus(Qt::MouseFocusReason);
    m_active = side;
}

void CTextCompareWindow::RefreshBars() {
    m_map->OnCompared();
    m_mergeBar->OnCompared();
}

void CTextCompareWindow::ConnectPane(int side) {
    CTextComparePane* pane = m_panes[side];
    pane->SetActivatedHandler([this, side](CTextComparePane& focused) {
        m_active = side;
        // The window given the focus again gives it to the pane that had it.
        m_root->setFocusProxy(&focused);
        UpdateStatus();
        if (onChanged) onChanged();
    });
    QObject::connect(pane, &CTextPane::caretMoved, m_root.get(), [this] {
        m_map->OnCaretMoved();
        if (m_fieldsListener) m_fieldsListener();
        if (onCaretMoved) onCaretMoved();
    });
    // Both bars of the pane: any value change, by the user or by FollowScroll, also updates the
    // map and merging bars.
    for (QScrollBar* bar : {pane->verticalScrollBar(), pane->horizontalScrollBar()}) {
        QObject::connect(bar, &QScrollBar::valueChanged, m_root.get(), [this, side] {
            FollowScroll(side);
            m_map->OnPanesScrolled();
            m_mergeBar->OnPanesScrolled();
            if (onScrolled) onScrolled();
        });
    }
    CPathBar* bar = m_bars[side];
    bar->onLoad = [this, side](const std::string& path) { LoadPath(side, path); };
    bar->onBrowse = [this, side] { Browse(side); };
    // The merging bar is refreshed because its buttons depend on which sides can be written.
    bar->onReadOnly = [this, side](bool on) {
        m_document.SetSideReadOnly(side, on);
        m_mergeBar->OnCompared();
        if (onChanged) onChanged();
    };
}

void CTextCompareWindow::FollowScroll(int side) {
    // m_following is set while the other pane's bars move, so their valueChanged signals return
    // here at once. For example, the left pane scrolled to 40 sets the right to 40. The right's
    // signal calls FollowScroll(1), which stops on m_following instead of setting the left again.
    if (m_following || !m_general.synchronizedScrolling) return;
    m_following = true;
    CTextComparePane* from = m_panes[side];
    CTextComparePane* to = m_panes[1 - side];
    // Raw values are copied; a value beyond the other bar's range is clamped by QScrollBar.
    to->verticalScrollBar()->setValue(from->verticalScrollBar()->value());
    to->horizontalScrollBar()->setValue(from->horizontalScrollBar()->value());
    m_following = false;
}

void CTextCompareWindow::SetSideWidgets(QWidget* map, QWidget* mergeBar) {
    if (map) m_mapSlot->addWidget(map);
    if (mergeBar) {
        // The slot's layout is the QVBoxLayout made in BuildLayout. The spacing of one path bar's
        // height puts the merging bar's top level with the panes' first row.
        auto* slot = static_cast<QVBoxLayout*>(m_mergeSlot->layout());
        slot->setSpacing(0);
        slot->addSpacing(m_bars[0]->sizeHint().height());
        slot->addWidget(mergeBar, 1);
        m_mergeSlot->show();
    }
}

void CTextCompareWindow::SetStatusHandler(std::function<void(const std::string&)> handler) {
    m_status = std::move(handler);
    // Called at once, so the new handler gets the current status text.
    UpdateStatus();
}

void CTextCompareWindow::SetMenuBuilder(const std::function<void(QMenu&)>& builder) {
    for (CTextComparePane* pane : m_panes) pane->SetMenuBuilder(builder);
}

void CTextCompareWindow::ApplySettings() {
    m_splitter->setOrientation(m_general.paneLayout == CGeneralOptions::kOverUnder ? Qt::Vertical
                                                                                   : Qt::Horizontal);
    m_colors = CTextCompareColors();
    m_colors.LoadColors(m_settings);
    for (CTextComparePane* pane : m_panes) {
        pane->SetPaneOptions(m_editor, m_options.highlightSyntax);
        pane->SetColors(m_colors);
    }
    m_map->setVisible(m_options.mapBar);
    m_mergeSlot->setVisible(m_options.mergingButtons);
    // Read after the panes have taken their new options, so the bars draw rows at the panes'
    // current row height.
    m_map->SetRowHeight(m_panes[0]->RowHeight());
    m_mergeBar->SetRowHeight(m_panes[0]->RowHeight());
    RefreshBars();
    // Brings the other pane to the active pane's position, as when synchronized scrolling has just
    // been turned on.
    if (m_general.synchronizedScrolling) FollowScroll(m_active);
}

void CTextCompareWindow::OnUpdate(CView*, int hint) {
    if (hint == kHintSettings) ApplySettings();
    UpdateBars();
    UpdateStatus();
    // The map and merging bar are not refreshed for status or title hints.
    if (hint != kHintStatus && hint != kHintTitle) RefreshBars();
    if (hint == kHintCompared && onCompared) onCompared();
    // Only for the first full update; m_shown keeps the timer from being queued again.
    if (hint == kHintAll && !m_shown) {
        m_shown = true;
        // Once the panes have their sizes, so that the first difference scrolls by the rule.
        QTimer::singleShot(0, m_root.get(), [this] {
            m_document.OnPanesShown();
            if (onChanged) onChanged();
        });
    }
    // Runs on every update, so a first kHintAll reaches onChanged again when the timer fires.
    if (onChanged) onChanged();
}

void CTextCompareWindow::UpdateBars() {
    const CCompareParams* request = m_document.Request();
    for (int side = 0; side < 2; ++side) {
        CPathBar* bar = m_bars[side];
        // A path bar being typed into keeps its text; every other bar shows the path the document
        // compared.
        if (request && !bar->PathEdit()->hasFocus()) bar->SetPath(request->sides[side].path);
        bar->SetRecent(m_options.recentFiles[side].Entries());
        bar->SetReadOnly(m_document.IsSideReadOnly(side));
        bar->SetModified(m_document.IsSideModified(side));
    }
}

void CTextCompareWindow::UpdateStatus() {
    if (m_status) m_status(m_document.StatusText());
    if (m_fieldsListener) m_fieldsListener();
}

StatusFields CTextCompareWindow::CurrentStatusFields() const {
    const CTextComparePane& pane = *m_panes[m_active];
    StatusFields fields = CaretStatusFields(m_document.DisplayedBuffer(m_active), pane.GetCaret(),
                                            m_document.SideObject(m_active));
    // The row's place in its file; a ghost row keeps the row's own number.
    bool isNumber = false;
    // LineNumberText is also empty under a display filter, so toInt fails there too and the
    // caret's row number stays.
    const int line = pane.LineNumberText(pane.GetCaret().line).toInt(&isNumber);
    if (isNumber) fields.line = line;
    return fields;
}

void CTextCompareWindow::LoadPath(int side, const std::string& path) {
    const CCompareParams* request = m_document.Request();
    // No request yet, or the same path as now: nothing to load.
    if (!request || path == request->sides[side].path) return;
    // The side's edits are about to go: the usual question first.
    if (!m_document.SaveModified()) {
        // Cancelled: UpdateBars puts the request's paths back, except in a bar that still has the
        // focus.
        UpdateBars();
        return;
    }
    std::string paths[2] = {request->sides[0].path, request->sides[1].path};
    paths[side] = path;
    const CTextCompareParams& text = m_document.TextRequest();
    // Both paths go through ApplyProperties with the current options and pattern, so only this
    // side's path differs from the previous request.
    m_document.ApplyProperties(paths[0], paths[1], text.options, text.pattern);
    UpdateBars();
}

void CTextCompareWindow::Browse(int side) {
    FileDialogRequest request;
    request.title = side == 0 ? "Left File" : "Right File";
    request.filter = "All Files (*.*)|*.*||";
    request.initialPath = m_bars[side]->Path();
    const std::vector<std::string> chosen = m_document.UI().OpenFileDialog(request);
    // No file chosen: the side stays as it is.
    if (chosen.empty()) return;
    // The bar shows the chosen path first; LoadPath then returns at once if it is the side's
    // current path.
    m_bars[side]->SetPath(chosen.front());
    LoadPath(side, chosen.front());
}

}  // namespace vl

#include "ui/TextComparePane.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "text/SyntaxEditContext.h"
#include "textcompare/StringCompare.h"
#include "textcompare/TextCompareCommands.h"
#include "textcompare/TextCompareDoc.h"
#include "ui/TextPaneColors.h"
#include "ui/TextPaneColumns.h"

namespace vl {

namespace {

// Ctrl with an arrow key and without Shift: the document's merge and navigation keys.
int CompareArrow(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (!(modifiers & Qt::ControlModifier) || (modifiers & Qt::ShiftModifier)) return -1;
    switch (event.key()) {
        case Qt::Key_Left: return CTextCompareDoc::kArrowLeft;
        case Qt::Key_Right: return CTextCompareDoc::kArrowRight;
        case Qt::Key_Up: return CTextCompareDoc::kArrowUp;
        case Qt::Key_Down: return CTextCompareDoc::kArrowDown;
        default: return -1;
    }
}

}  // namespace

CTextComparePane::CTextComparePane(CTextCompareDoc& document, int side, QWidget* parent)
    : CTextPane(parent), m_document(document), m_side(side) {
    setObjectName(side == 0 ? QStringLiteral("LeftPane") : QStringLiteral("RightPane"));
    UpdateColors();
    // Both panes keep their horizontal bar, so that they show the same number of rows.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // What the map bar's menu asks of the left pane.
    OnCommand(kCommandPaneGoTo, [this] { AskGoToLine(); });
    OnCommand(kCommandPaneFind, [this] { ShowFindBar(); });
}

CTextComparePane::~CTextComparePane() {
    SetBuffer(nullptr);
}

void CTextComparePane::SetPaneOptions(const CSyntaxEditOptions& options, bool highlightSyntax) {
    CSyntaxEditOptions own = options;
    own.wrapLines = false;
    // The row colours say more than the caret's line would.
    own.highlightCurrentLine = false;
    own.highlightSyntax = options.highlightSyntax && highlightSyntax;
    SetOptions(own);
    UpdateColors();
}

void CTextComparePane::SetColors(const CTextCompareColors& colors) {
    m_stored = colors;
    UpdateColors();
}

void CTextComparePane::UpdateColors() {
    // The stored colours are light and stay as stored in every palette; the text on them is
    // made readable by the pane.
    for (int i = 0; i < CTextCompareColors::kColorCount; ++i)
        m_colors[static_cast<size_t>(i)] = ColorFromRef(m_stored.Color(i));
    viewport()->update();
}

void CTextComparePane::FollowDocument() {
    CSyntaxEditContext* shown = &m_document.DisplayedBuffer(m_side);
    if (Buffer() != shown) {
        const TextPosition caret = Caret();
        const int top = FirstVisibleLine();
        SetBuffer(shown);
        // A swap or a filter keeps the place when the rows allow it.
        CTextPane::SetCaret(caret);
        ScrollToLine(top);
    } else if (shown->LineCount() > 0) {
        // A reload may have left the caret past the end of what the side now holds.
        const TextPosition caret = Caret();
        const CSyntaxTextLine* line = shown->LineRecord(caret.line);
        if (!line || caret.character > line->Length()) CTextPane::SetCaret(caret);
        // Nor should the view be left showing empty space below a shorter side.
        const int lastTop = std::max(0, shown->LineCount() - VisibleRows());
        if (FirstVisibleLine() > lastTop) ScrollToLine(lastTop);
    }
    SetReadOnly(m_document.DisplayFilter() != 0);
}

bool CTextComparePane::GetSelection(TextPosition* start, TextPosition* end) const {
    if (!HasSelection()) return false;
    *start = std::min(Anchor(), Caret(), Before);
    *end = std::max(Anchor(), Caret(), Before);
    return true;
}

int CTextComparePane::VisibleRows() const {
    return std::max(1, viewport()->height() / RowHeight());
}

void CTextComparePane::OnUpdate(CView*, int hint) {
    if (hint == kHintAll || hint == kHintDisplayFilter)
        FollowDocument();
    viewport()->update();
}

QColor CTextComparePane::RowBackground(int line) const {
    const CSyntaxTextLine* record = Buffer() ? Buffer()->LineRecord(line) : nullptr;
    if (!record) return {};
    const int index = RowColorIndex(record->Flags(), m_document.HighlightIgnored());
    return index < 0 ? QColor() : m_colors[static_cast<size_t>(index)];
}

QString CTextComparePane::LineNumberText(int line) const {
    const CSyntaxTextLine* record = Buffer() ? Buffer()->LineRecord(line) : nullptr;
    if (!record || (record->Flags() & kLineGhost)) return {};
    // A filter shows copies of scattered rows: their places in the file are not known here.
    if (m_document.DisplayFilter() != 0) return {};
    return QString::number(m_document.SideObject(m_side).RealLineOfRow(line) + 1);
}

void CTextComparePane::ExtraSpans(int line, std::vector<ExtraSpan>* spans) const {
    if (!m_document.LineDetails() || m_document.DisplayFilter() != 0) return;
    const CSyntaxTextLine* record = Buffer() ? Buffer()->LineRecord(line) : nullptr;
    if (!record || !(record->Flags() & kLineChanged)) return;
    const CTextCompareObject& left = m_document.SideObject(0);
    const CTextCompareObject& right = m_document.SideObject(1);
    const std::vector<STRINGDIFFERENCE> differences =
        RowInlineDifferences(left, right, line, m_document.TextRequest().options,
                             m_document.LineDetailsLevel() == 2);
    const CSyntaxTextLine* leftRecord = left.LineRecord(line);
    const CSyntaxTextLine* rightRecord = right.LineRecord(line);
    if (!leftRecord || !rightRecord ||
        !ShowsInlineDifferences(differences, leftRecord->Length(), rightRecord->Length()))
        return;
    for (const STRINGDIFFERENCE& difference : differences) {
        const int first = m_side == 0 ? difference.firstLeft : difference.firstRight;
        const int last = m_side == 0 ? difference.lastLeft : difference.lastRight;
        if (last < first) continue;
        spans->push_back({first, last + 1, m_colors[kColorInlineBackground],
                          m_colors[kColorInlineText]});
    }
}

bool CTextComparePane::event(QEvent* event) {
    // Taking the key here keeps the window's Ctrl+arrow shortcuts from running first.
    if (event->type() == QEvent::ShortcutOverride && Buffer() &&
        CompareArrow(*static_cast<QKeyEvent*>(event)) >= 0) {
        event->accept();
        return true;
    }
    return CTextPane::event(event);
}

void CTextComparePane::keyPressEvent(QKeyEvent* event) {
    const int arrow = CompareArrow(*event);
    if (arrow >= 0 && Buffer() &&
        m_document.HandleControlArrow(m_side, arrow, event->modifiers() & Qt::AltModifier)) {
        event->accept();
        return;
    }
    CTextPane::keyPressEvent(event);
}

void CTextComparePane::paintEvent(QPaintEvent* event) {
    CTextPane::paintEvent(event);
    PaintCurrentDifference();
}

void CTextComparePane::PaintCurrentDifference() {
    const int current = m_document.CurrentDifference();
    if (current < 0 || m_document.DisplayFilter() != 0) return;
    const CTextDiffSection section = m_document.Context().Sections().GetAt(current);
    const int first = m_side == 0 ? section.firstLeftRow : section.firstRightRow;
    const int last = m_side == 0 ? section.lastLeftRow : section.lastRightRow;
    const int top = (first - FirstVisibleLine()) * RowHeight();
    const int bottom = (std::max(first, last) + 1 - FirstVisibleLine()) * RowHeight();
    if (bottom < 0 || top > viewport()->height()) return;
    QPainter painter(viewport());
    QPen pen(palette().color(QPalette::Highlight));
    pen.setWidth(2);
    painter.setPen(pen);
    painter.drawRect(QRect(1, top + 1, viewport()->width() - 2, bottom - top - 2));
}

void CTextComparePane::focusInEvent(QFocusEvent* event) {
    CTextPane::focusInEvent(event);
    if (m_activated) m_activated(*this);
}

void CTextComparePane::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    AddClipboardEntries(menu);
    if (m_menuBuilder) {
        menu.addSeparator();
        m_menuBuilder(menu);
    }
    menu.exec(event->globalPos());
}

}  // namespace vl

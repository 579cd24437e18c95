#include "ui/TextMergeToolBar.h"

#include <algorithm>

#include "framework/Commands.h"
#include "textcompare/TextCompareCommands.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextCompareView.h"
#include "textcompare/TextMerge.h"

namespace vl {

namespace {

// The last row of a side's own lines in the section. A side with no lines of its own still gets
// one row, so that its button can be clicked: copying nothing across removes the other's lines.
int LastLineRow(int firstRow, int lastRow, int ghostStart) {
    return ghostStart >= 0 ? std::max(firstRow, ghostStart - 1) : lastRow;
}

// The first section whose last left row is at or after the row.
int FirstSectionFrom(const CTextDiffSectionList& sections, int row) {
    int low = 0;
    int high = sections.GetCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (sections.GetAt(middle).lastLeftRow < row)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

}  // namespace

CTextMergeToolBar::CTextMergeToolBar(QWidget* parent) : CMergeToolBar(parent) {}

void CTextMergeToolBar::Attach(CTextCompareDoc* document, CTextCompareView* left,
                               CTextCompareView* right) {
    m_document = document;
    m_panes[0] = document ? left : nullptr;
    m_panes[1] = document ? right : nullptr;
    InvalidateButtons();
}

void CTextMergeToolBar::BuildButtons(std::vector<MergeButton>& buttons) {
    if (!m_document || !m_panes[0] || m_document->DisplayFilter() != kShowAll) return;
    const CTextDiffSectionList& sections = m_document->Context().Sections();
    const int top = m_panes[0]->TopRow();
    const int rowHeight = RowHeight();
    const int buttonWidth = ButtonWidth();
    // No button offers a copy into a side that may not be edited.
    const bool intoRight = !m_document->IsSideReadOnly(1);
    const bool intoLeft = !m_document->IsSideReadOnly(0);
    const auto y = [&](int row) { return (row - top) * rowHeight; };
    for (int i = FirstSectionFrom(sections, top); i < sections.GetCount(); ++i) {
        const CTextDiffSection s = sections.GetAt(i);
        if (std::min(y(s.firstLeftRow), y(s.firstRightRow)) >= height()) break;
        if (intoRight) {
            const int last = LastLineRow(s.firstLeftRow, s.lastLeftRow, s.leftGhostStart);
            buttons.push_back(
                {QRect(0, y(s.firstLeftRow), buttonWidth, y(last + 1) - y(s.firstLeftRow)), 0, i});
        }
        if (intoLeft) {
            const int last = LastLineRow(s.firstRightRow, s.lastRightRow, s.rightGhostStart);
            buttons.push_back({QRect(width() - buttonWidth, y(s.firstRightRow), buttonWidth,
                                     y(last + 1) - y(s.firstRightRow)),
                               1, i});
        }
    }
}

void CTextMergeToolBar::OnButtonClicked(const MergeButton& button,
                                        Qt::KeyboardModifiers modifiers) {
    if (!m_document || button.data >= m_document->DifferenceCount()) return;
    const CTextDiffSection section = m_document->Context().Sections().GetAt(button.data);
    // The left column copies to the right: the right pane receives the copy.
    const int destination = button.column == 0 ? 1 : 0;
    if (m_activate) m_activate(destination);
    if (CTextCompareView* pane = m_panes[destination])
        pane->SetCaret({0, destination == 0 ? section.firstLeftRow : section.firstRightRow});
    const bool copied = m_document->CopySection(button.data, /*toLeft=*/destination == 0);
    if (copied && (modifiers & Qt::AltModifier) && m_panes[0])
        CCommandRouter({m_panes[0], m_document}).Execute(kCommandNextDifference);
}

QString CTextMergeToolBar::ToolTipFor(const MergeButton& button) const {
    return button.column == 0 ? tr("Copy to Right") : tr("Copy to Left");
}

}  // namespace vl

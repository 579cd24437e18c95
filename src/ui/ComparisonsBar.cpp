/*
 * A dock listing open comparisons in a flat four-column tree, one row per document. Each row
 * stores its document's address under a custom role in the type column; Find, Documents and
 * activation all go from row back to document through that pointer, so a row must be removed
 * before its document is destroyed. Fill rewrites a row's icon, result and paths from the
 * document's request.
 */
#include "ui/ComparisonsBar.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "framework/CompareDocument.h"
#include "text/CompareResult.h"
#include "ui/Icons.h"
#include "ui/QtText.h"

namespace vl {

namespace {

enum Column { kType, kResult, kLeft, kRight };
// A role past Qt::UserRole for the document pointer, kept apart from the column's display data.
constexpr int kDocumentRole = Qt::UserRole + 1;

}  // namespace

CComparisonsBar::CComparisonsBar(QWidget* parent)
    : QDockWidget(QStringLiteral("Comparisons"), parent), m_list(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("ComparisonsBar"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setHeaderLabels({QStringLiteral("Type"), QStringLiteral("Result"),
                             QStringLiteral("Left Path"), QStringLiteral("Right Path")});
    m_list->header()->setSectionResizeMode(kType, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(kResult, QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(true);
    m_list->setTextElideMode(Qt::ElideMiddle);
    setWidget(m_list);
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        auto* document = static_cast<CCompareDocument*>(
            item->data(kType, kDocumentRole).value<void*>());
        // A row without a pointer, or activation before a handler is set, does nothing.
        if (document && m_activate) m_activate(*document);
    });
}

void CComparisonsBar::Fill(QTreeWidgetItem& item, const CCompareDocument& document) const {
    const CCompareParams* request = document.Request();
    // A document with no request yet shows as a text comparison with its result, and its path
    // columns are left as they were.
    const int kind = request ? request->kind : CCompareParams::kText;
    item.setIcon(kType, KindIcon(kind));
    item.setToolTip(kType, KindName(kind));
    item.setText(kResult, CompareResultText(document.GetResult()));
    if (!request) return;
    for (int side = 0; side < 2; ++side) {
        item.setText(kLeft + side, ToQ(request->sides[side].path));
        item.setToolTip(kLeft + side, ToQ(request->sides[side].path));
    }
}

void CComparisonsBar::Add(CCompareDocument& document) {
    // Adding a listed document again only refreshes its row, so a document never gets two rows.
    if (Find(document)) {
        UpdateResult(document);
        return;
    }
    auto* item = new QTreeWidgetItem(m_list);
    item->setData(kType, kDocumentRole, QVariant::fromValue<void*>(&document));
    Fill(*item, document);
}

void CComparisonsBar::UpdateResult(CCompareDocument& document) {
    if (QTreeWidgetItem* item = Find(document)) Fill(*item, document);
}

void CComparisonsBar::Remove(CCompareDocument& document) {
    // Deleting the item takes it out of the tree; when the document isn't listed, Find gives null
    // and deleting it does nothing.
    delete Find(document);
}

std::vector<CCompareDocument*> CComparisonsBar::Documents() const {
    std::vector<CCompareDocument*> documents;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        documents.push_back(static_cast<CCompareDocument*>(
            m_list->topLevelItem(row)->data(kType, kDocumentRole).value<void*>()));
    return documents;
}

QTreeWidgetItem* CComparisonsBar::Find(const CCompareDocument& document) const {
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = m_list->topLevelItem(row);
        if (item->data(kType, kDocumentRole).value<void*>() == &document) return item;
    }
    return nullptr;
}

}  // namespace vl

#pragma once
// The comparisons bar: one row per open comparison with its kind's icon, result text and the two
// paths. A row comes when a comparison has loaded, follows its result and goes when it closes;
// activating a row (Enter, double click) brings its document to the front.

#include <QDockWidget>
#include <functional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace vl {

class CCompareDocument;

class CComparisonsBar : public QDockWidget {
    Q_OBJECT
public:
    explicit CComparisonsBar(QWidget* parent = nullptr);

    void SetActivateHandler(std::function<void(CCompareDocument&)> handler) {
        m_activate = std::move(handler);
    }

    void Add(CCompareDocument& document);
    void UpdateResult(CCompareDocument& document);
    void Remove(CCompareDocument& document);
    // The listed comparisons, top to bottom.
    std::vector<CCompareDocument*> Documents() const;
    QTreeWidget* List() const { return m_list; }

private:
    QTreeWidgetItem* Find(const CCompareDocument& document) const;
    void Fill(QTreeWidgetItem& item, const CCompareDocument& document) const;

    QTreeWidget* m_list;
    std::function<void(CCompareDocument&)> m_activate;
};

}  // namespace vl

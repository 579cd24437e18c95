#pragma once
// The start page: the recent comparisons, most recent first, each with its kind and both paths,
// reopened by one click or Enter; and the ways to start something new.

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QListWidget;

namespace vl {

class CCompareParams;

class CStartPage : public QWidget {
    Q_OBJECT
public:
    using Open = std::function<void(size_t index)>;
    using Run = std::function<void(int commandId)>;

    CStartPage(Open open, Run run, QWidget* parent = nullptr);

    void SetEntries(const std::vector<std::unique_ptr<CCompareParams>>& entries);
    QListWidget* List() const { return m_list; }

private:
    QListWidget* m_list;
    Open m_open;
};

}  // namespace vl

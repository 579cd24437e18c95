#pragma once
// The start page: the recent comparisons, most recent first, each with its kind and both paths,
// reopened by one click or Enter; and the ways to start something new.

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "ui/DocumentFrame.h"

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

class CStartPageDoc;

// The start page document's view: the page's entries, shown again whenever the document says
// they changed; an entry opens through the document, a button runs its command.
class CStartPageView : public CQtView {
public:
    CStartPageView(CStartPageDoc& document, CStartPage::Run run);
    ~CStartPageView() override;
    QWidget* Widget() override { return m_page.get(); }
    CStartPage& Page() const { return *m_page; }
    void OnUpdate(CView* sender, int hint) override;

private:
    CStartPageDoc& m_document;
    std::unique_ptr<CStartPage> m_page;
};

}  // namespace vl

#pragma once
// The merging bar of a text comparison: for every difference in view a button on the left edge
// that copies it to the right and one on the right edge that copies it to the left, each as high
// as that side's lines of the difference. With Alt held, the next difference follows.
//
//     CTextMergeToolBar bar;
//     bar.Attach(&document, &leftPane, &rightPane);
//     bar.SetRowHeight(leftPane.RowHeight());   // its top is level with the panes' first row
//     bar.SetActivatePane([&](int side) { frame.ActivatePane(side); });
//     ... panes scrolled: bar.OnPanesScrolled(); compared: bar.OnCompared();

#include <functional>

#include "ui/MergeToolBar.h"

namespace vl {

class CTextCompareDoc;
class CTextCompareView;

class CTextMergeToolBar : public CMergeToolBar {
    Q_OBJECT

public:
    explicit CTextMergeToolBar(QWidget* parent = nullptr);

    // The document and its panes (not owned); null detaches.
    void Attach(CTextCompareDoc* document, CTextCompareView* left, CTextCompareView* right);
    // Called to make a pane the active one before a copy into it.
    void SetActivatePane(std::function<void(int side)> activate) {
        m_activate = std::move(activate);
    }
    void OnPanesScrolled() { InvalidateButtons(); }
    void OnCompared() { InvalidateButtons(); }

protected:
    void BuildButtons(std::vector<MergeButton>& buttons) override;
    void OnButtonClicked(const MergeButton& button, Qt::KeyboardModifiers modifiers) override;
    QString ToolTipFor(const MergeButton& button) const override;

private:
    CTextCompareDoc* m_document = nullptr;
    CTextCompareView* m_panes[2] = {nullptr, nullptr};
    std::function<void(int side)> m_activate;
};

}  // namespace vl

#pragma once
// A text comparison pane for tests: it keeps the caret, selection and scroll position the
// document or a bar sets, and the test puts its own there.
//
//     vltest::FakeTextComparePane panes[2] = {vltest::FakeTextComparePane(0), ...(1)};
//     document->AddView(panes[0]);

#include <vector>

#include "textcompare/TextCompareView.h"

namespace vltest {

class FakeTextComparePane : public vl::CTextCompareView {
public:
    explicit FakeTextComparePane(int side) : m_side(side) {}
    void OnUpdate(vl::CView*, int hint) override { hints.push_back(hint); }
    int Side() const override { return m_side; }
    vl::TextPosition GetCaret() const override { return caret; }
    void SetCaret(vl::TextPosition position) override { caret = position; }
    bool GetSelection(vl::TextPosition* start, vl::TextPosition* end) const override {
        *start = selectionStart;
        *end = selectionEnd;
        return selectionStart != selectionEnd;
    }
    void SetSelection(vl::TextPosition start, vl::TextPosition end) override {
        selectionStart = start;
        selectionEnd = end;
    }
    int TopRow() const override { return top; }
    int VisibleRows() const override { return visible; }
    void ScrollToRow(int row) override { top = row; }

    vl::TextPosition caret, selectionStart, selectionEnd;
    int top = 0;
    int visible = 30;
    std::vector<int> hints;

private:
    int m_side;
};

}  // namespace vltest

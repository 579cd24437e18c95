#pragma once
// One side of a text comparison in a text pane: rows coloured by their compare flags, ghost rows
// without line numbers, inline differences of changed rows, and the current difference outlined.
// The pane is the document's view of that side (CTextCompareView): the document moves its caret,
// selects and scrolls through it. Ctrl with an arrow key goes to the document before the window's
// shortcuts see it.

#include <QColor>
#include <array>
#include <functional>

#include "textcompare/TextCompareColors.h"
#include "textcompare/TextCompareView.h"
#include "ui/TextPane.h"

class QMenu;

namespace vl {

class CTextCompareDoc;

class CTextComparePane : public CTextPane, public CTextCompareView {
    Q_OBJECT

public:
    CTextComparePane(CTextCompareDoc& document, int side, QWidget* parent = nullptr);
    ~CTextComparePane() override;

    // The editor's display settings; comparison panes never wrap, so that rows stay opposite.
    void SetPaneOptions(const CSyntaxEditOptions& options, bool highlightSyntax);
    void SetColors(const CTextCompareColors& colors);
    // Shows the buffer the document has for this side now (a display filter, a swap, a reload).
    void FollowDocument();
    // Called when the pane takes the focus, and with the context menu to fill with commands.
    void SetActivatedHandler(std::function<void(CTextComparePane&)> handler) {
        m_activated = std::move(handler);
    }
    void SetMenuBuilder(std::function<void(QMenu&)> builder) { m_menuBuilder = std::move(builder); }

    // CTextCompareView
    int Side() const override { return m_side; }
    TextPosition GetCaret() const override { return Caret(); }
    void SetCaret(TextPosition position) override { CTextPane::SetCaret(position); }
    bool GetSelection(TextPosition* start, TextPosition* end) const override;
    void SetSelection(TextPosition start, TextPosition end) override {
        CTextPane::SetSelection(start, end);
    }
    int TopRow() const override { return FirstVisibleLine(); }
    int VisibleRows() const override;
    void ScrollToRow(int topRow) override { ScrollToLine(topRow); }
    CEditView* BufferView() override { return this; }
    void OnUpdate(CView* sender, int hint) override;

    // The file's line number of a row; none for a ghost row.
    QString LineNumberText(int line) const override;

protected:
    QColor RowBackground(int line) const override;
    void ExtraSpans(int line, std::vector<ExtraSpan>* spans) const override;

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void PaintCurrentDifference();
    void UpdateColors();

    CTextCompareDoc& m_document;
    const int m_side;
    CTextCompareColors m_stored;
    std::array<QColor, CTextCompareColors::kColorCount> m_colors;
    std::function<void(CTextComparePane&)> m_activated;
    std::function<void(QMenu&)> m_menuBuilder;
};

}  // namespace vl

#pragma once
// What the text comparison document asks of each of its two panes: where the caret and the
// selection are, moving them, scrolling, and which rows the pane shows. The desktop program's
// panes implement it; tests use fake panes.

#include "framework/View.h"
#include "text/EditView.h"
#include "text/TextPosition.h"

namespace vl {

// Hints of OnUpdate from the text comparison document.
enum TextCompareHint : int {
    kHintCompared = kHintFirstOwn,  // the comparison ran: flags, rows and sections changed
    kHintCurrentDifference,         // another difference became current
    kHintDisplayFilter,             // the panes show other buffers (a display filter)
    kHintStatus,                    // the status text changed
};

class CTextCompareView : public CView {
public:
    // 0 for the left pane, 1 for the right one.
    virtual int Side() const = 0;
    virtual TextPosition GetCaret() const = 0;
    virtual void SetCaret(TextPosition position) = 0;
    // False when nothing is selected.
    virtual bool GetSelection(TextPosition* start, TextPosition* end) const = 0;
    // An empty selection (start == end) clears it.
    virtual void SetSelection(TextPosition start, TextPosition end) = 0;
    virtual int TopRow() const = 0;
    virtual int VisibleRows() const = 0;
    virtual void ScrollToRow(int topRow) = 0;
    // The pane as its buffer's view, handed to the edits it makes; may be none.
    virtual CEditView* BufferView() { return nullptr; }
};

}  // namespace vl

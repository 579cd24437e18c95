#pragma once
// The text pane: a custom-painted editing view over a line buffer. It draws only the rows in view,
// keeps its own caret and selection, edits through the buffer's contexts so that undo groups and
// the owner's recomparison see every user operation, and follows the buffer's changes as one of
// its views. The pane does not care which document owns the buffer: the text editor's buffer and
// a side of a text comparison are the same to it.
//
//     CTextPane pane;
//     pane.SetOptions(editor);       // colours, font and display switches
//     pane.SetBuffer(&buffer);       // subscribes; unsubscribes again on SetBuffer(nullptr)
//
// The buffer must outlive the pane or be detached from it first.

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QTimer>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/SyntaxEditOptions.h"
#include "syntax/SyntaxParser.h"
#include "text/EditActions.h"
#include "text/EditView.h"
#include "text/TextPosition.h"

class QMenu;
class QPainter;

namespace vl {

class CSettingsRecentList;
class CSyntaxEditContext;
class CTextPaneFindBar;

// How a find runs: from the caret forwards or backwards, wrapping once around the buffer.
struct TextFindOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool backwards = false;
};

class CTextPane : public QAbstractScrollArea, public CEditView {
    Q_OBJECT

public:
    explicit CTextPane(QWidget* parent = nullptr);
    ~CTextPane() override;

    // Attaches the pane to a buffer (null: none). The caret goes to the start.
    void SetBuffer(CSyntaxEditContext* buffer);
    CSyntaxEditContext* Buffer() const { return m_buffer; }
    // The display switches, colours and font of the editor settings.
    void SetOptions(const CSyntaxEditOptions& options);
    const CSyntaxEditOptions& Options() const { return m_options; }

    // The view's own read-only mode; the buffer's flag is respected as well.
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const;

    TextPosition Caret() const { return m_caret; }
    TextPosition Anchor() const { return m_anchor; }
    bool HasSelection() const { return !(m_caret == m_anchor); }
    std::string SelectedText() const;
    // Moves the caret, keeping the anchor when `select`, and scrolls it into view.
    void SetCaret(TextPosition caret, bool select = false);
    void SetSelection(TextPosition anchor, TextPosition caret);
    void SelectAll();
    int FirstVisibleLine() const;
    // Parse states far ahead are being computed while idle; rows show their final colours after.
    bool IsParsing() const { return m_parseTimer.isActive(); }
    void ScrollToLine(int line);

    // Editing as the keyboard does it; false (and a beep) when refused.
    bool InsertText(std::string_view text, int action = kActionTyping);
    bool NewLine();
    bool Backspace();
    bool DeleteForward();
    bool Cut();
    void Copy() const;
    bool Paste();
    bool Undo();
    bool Redo();
    // Tab over a selection of several lines: a tab in front of every line the selection touches
    // (outdent: one tab, or the spaces up to the first tab stop, off each line's start), as one
    // undo step. Outdent without a selection works on the caret's line.
    bool Indent(bool outdent);

    // Selects the next match of `text` after the caret (before it, backwards), wrapping around
    // once; false when there is none.
    bool Find(const std::string& text, const TextFindOptions& options);
    // F3 and Shift+F3: the last search again.
    bool FindNext(bool backwards);
    void ShowFindBar();
    CTextPaneFindBar* FindBar() const { return m_findBar; }
    // The recent searches the find bar offers and adds to (the editor settings' list, shared by
    // every pane); none: the bar keeps its own.
    void SetRecentFinds(CSettingsRecentList* list);
    // The input method's text being composed, drawn at the caret; empty while not composing.
    QString Preedit() const { return m_preedit; }
    // Puts the caret at the start of the 1-based line (clamped to the buffer).
    void GoToLine(int line);
    // Ctrl+G: asks for the line number.
    void AskGoToLine();

    // The row height and character cell width in device-independent pixels.
    int RowHeight() const { return m_rowHeight; }
    qreal CellWidth() const { return m_cellWidth; }
    // The position under a point of the viewport.
    TextPosition PositionAt(QPoint point) const;
    // The viewport point at the middle of the left edge of the character at the position.
    QPoint PointOf(TextPosition position) const;

    // CEditView
    void ViewChanged(CEditView* source, const CUpdateContext* context, uint32_t flags,
                     int line) override;
    void ParserChanged() override;

signals:
    void caretMoved(vl::TextPosition caret);
    void readOnlyRefused();

protected:
    // What a pane over another kind of buffer draws differently: the background of a whole row
    // (invalid: the plain one), the text in the gutter, and stretches of a line in colours of
    // their own (byte offsets, end exclusive).
    struct ExtraSpan {
        int start = 0;
        int end = 0;
        QColor background;
        QColor text;
    };
    virtual QColor RowBackground(int line) const;
    virtual QString LineNumberText(int line) const;
    virtual void ExtraSpans(int line, std::vector<ExtraSpan>* spans) const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Cut, Copy, Paste and Select All, enabled as the pane stands.
    void AddClipboardEntries(QMenu& menu);
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class CTextPanePainter;

    // Layout and scrolling (TextPane.cpp).
    void UpdateFont();
    void UpdateScrollBars();
    int GutterWidth() const;
    int IndicatorWidth() const;
    int TextPadding() const;
    int VisibleRows() const;
    void EnsureCaretVisible();
    void NoteWidth(int columns);
    std::string_view LineText(int line) const;
    int LineCount() const;
    TextPosition Clamped(TextPosition position) const;
    void LayoutFindBar();
    // Colours of the current palette (TextPane.cpp).
    QColor SyntaxColor(int index) const;
    // The state a line starts in, from the buffer's stored states; far from any computed state
    // the rest is computed a piece at a time while idle and the rows drawn meanwhile from state 0.
    uint32_t EntryState(int line);
    void ContinueParsing();
    // Whether EntryState gives the line's true state now rather than a stand-in.
    bool HasExactState(int line) const;

    // Screen rows (TextPaneRows.cpp).
    struct RowSpot {
        int row = 0;     // row of the line the position is on
        int column = 0;  // cells from that row's start
        int rows = 1;    // rows of the line
    };
    // Cells a row holds when wrapping; 0 when lines do not wrap.
    int WrapColumns() const;
    // Byte offsets at which the rows of a line start; {0} for a line that does not wrap.
    std::vector<int> RowStarts(int line) const;
    RowSpot SpotOf(TextPosition position) const;
    TextPosition PositionInRow(int line, int row, int column) const;
    // Rows between the top of the view and the position's row; -1 above the view, and any
    // number past the view's height for a position below it.
    int RowsFromTop(TextPosition position) const;
    TextPosition PositionAtRow(int row, int column) const;
    TextPosition MoveByRows(TextPosition from, int rows, int column) const;

    // The composition over the rows (TextPanePreedit.cpp).
    void PaintPreedit(QPainter& painter);
    // Cells between the caret and the input method's cursor in the composition.
    int PreeditCursorCells() const;

    // Caret moves (TextPaneInput.cpp).
    int NextCharOffset(int line, int offset) const;
    int PreviousCharOffset(int line, int offset) const;
    TextPosition WordRight(TextPosition from) const;
    TextPosition WordLeft(TextPosition from) const;
    TextPosition MoveVertically(TextPosition from, int rows) const;
    bool HandleMoveKey(QKeyEvent* event);
    bool HandleEditKey(QKeyEvent* event);
    void SelectWordAt(TextPosition position);

    // Editing (TextPaneCommands.cpp).
    bool CanEdit();
    bool DeleteSelection(int action);
    // Deletes the selection as one user operation of its own.
    bool DeleteInGroup(int action);
    void EndTyping() { m_lastAction = 0; }

    CSyntaxEditContext* m_buffer = nullptr;
    CSyntaxEditOptions m_options;
    bool m_readOnly = false;
    QFont m_font;
    QFont m_boldFont;
    bool m_boldAllowed = false;
    int m_rowHeight = 16;
    int m_ascent = 12;
    qreal m_cellWidth = 8;
    int m_widestColumns = 0;  // widest line seen so far, for the horizontal scroll range

    TextPosition m_caret;
    TextPosition m_anchor;
    int m_preferredColumn = -1;  // the column vertical moves aim at; -1: the caret's own
    int m_lastAction = 0;        // what the last edit was, so typing merges into one undo group
    bool m_caretShown = true;
    QTimer m_blink;

    // Mouse selection: by characters, whole words or whole lines, from where it started.
    enum class DragUnit { None, Character, Word, Line };
    DragUnit m_drag = DragUnit::None;
    TextPosition m_dragStart;
    TextPosition m_dragStartEnd;
    qint64 m_lastDoubleClick = 0;

    // Idle parsing of far states.
    int m_parsedUpTo = 0;  // states of lines before this one are known to be computed
    int m_parseTarget = -1;
    QTimer m_parseTimer;

    // The last search, for F3.
    std::string m_findText;
    TextFindOptions m_findOptions;
    CTextPaneFindBar* m_findBar = nullptr;
    CSettingsRecentList* m_recentFinds = nullptr;
    QString m_preedit;
    int m_preeditCursor = -1;  // in UTF-16 units of the composition; -1: hidden
};

}  // namespace vl

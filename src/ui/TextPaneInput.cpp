// The pane's keyboard, mouse and input-method handling and the caret moves they make. A caret
// always stands on a character boundary: moves step over every byte of a multi-byte character.

#include <QApplication>
#include <QDateTime>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "text/SyntaxEditContext.h"
#include "ui/TextPane.h"
#include "ui/TextPaneColumns.h"

namespace vl {

namespace {

// Spaces and tabs only; word moves skip runs of these after or before a word.
bool IsBlankByte(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

// Steps over the trail bytes of the character at offset, so the result is the next character's
// start or the line's length. Example: in "aé" (3 bytes), from offset 1 the next is 2, a trail
// byte, then 3, the end.
int CTextPane::NextCharOffset(int line, int offset) const {
    const int length = static_cast<int>(LineText(line).size());
    int next = offset + 1;
    while (next < length && m_buffer->IsTrailByte({next, line}))
        ++next;
    return std::min(next, length);
}

// Walks back over trail bytes to the lead byte; the result never goes below 0. From offset 3 in
// "aé", 2 is a trail byte, so the result is 1.
int CTextPane::PreviousCharOffset(int line, int offset) const {
    int previous = offset - 1;
    while (previous > 0 && m_buffer->IsTrailByte({previous, line}))
        --previous;
    return std::max(previous, 0);
}

// Skips a run of word bytes, or else a run of other non-blank bytes, then the blanks after it. At
// a line's end it moves to the next line's start, and on the last line it stays. Example: in "ab
// cd" from 0, ab ends at 2, the blanks at 2 and 3 are skipped, and the result is 4.
TextPosition CTextPane::WordRight(TextPosition from) const {
    const std::string_view text = LineText(from.line);
    const int size = static_cast<int>(text.size());
    if (from.character >= size)
        return from.line + 1 < LineCount() ? TextPosition{0, from.line + 1} : from;
    int i = from.character;
    auto at = [&](int k) { return static_cast<unsigned char>(text[static_cast<size_t>(k)]); };
    if (IsWordByte(at(i))) {
        while (i < size && IsWordByte(at(i)))
            ++i;
    } else if (!IsBlankByte(text[static_cast<size_t>(i)])) {
        while (i < size && !IsWordByte(at(i)) && !IsBlankByte(text[static_cast<size_t>(i)]))
            ++i;
    }
    while (i < size && IsBlankByte(text[static_cast<size_t>(i)]))
        ++i;
    return {i, from.line};
}

// Mirror of WordRight: skips the blanks before the position, then a run of word bytes or of other
// non-blank bytes. At a line's start it goes to the previous line's end, and at the first line's
// start it stays. Example: in "ab  cd" from 4, the blanks take it to 2, then ab to 0.
TextPosition CTextPane::WordLeft(TextPosition from) const {
    if (from.character == 0) {
        if (from.line == 0) return from;
        return {static_cast<int>(LineText(from.line - 1).size()), from.line - 1};
    }
    const std::string_view text = LineText(from.line);
    auto at = [&](int k) { return static_cast<unsigned char>(text[static_cast<size_t>(k)]); };
    int i = from.character;
    while (i > 0 && IsBlankByte(text[static_cast<size_t>(i - 1)]))
        --i;
    if (i > 0 && IsWordByte(at(i - 1))) {
        while (i > 0 && IsWordByte(at(i - 1)))
            --i;
    } else {
        while (i > 0 && !IsWordByte(at(i - 1)) && !IsBlankByte(text[static_cast<size_t>(i - 1)]))
            --i;
    }
    return {i, from.line};
}

TextPosition CTextPane::MoveVertically(TextPosition from, int rows) const {
    const int column = m_preferredColumn >= 0 ? m_preferredColumn : SpotOf(from).column;
    return MoveByRows(from, rows, column);
}

// Returns false for keys that are not moves, so keyPressEvent tries them as edits. Shift extends
// the selection from the anchor; Ctrl moves by word, or to the document's ends for Home and End.
bool CTextPane::HandleMoveKey(QKeyEvent* event) {
    const bool select = event->modifiers() & Qt::ShiftModifier;
    const bool word = event->modifiers() & Qt::ControlModifier;
    const TextPosition start = std::min(m_anchor, m_caret, Before);
    const TextPosition end = std::max(m_anchor, m_caret, Before);
    TextPosition to = m_caret;
    switch (event->key()) {
        case Qt::Key_Left:
            // Left and Right without Shift or Ctrl collapse a selection to its start or end
            // instead of moving one character.
            if (!select && HasSelection() && !word)
                to = start;
            else if (word)
                to = WordLeft(m_caret);
            else if (m_caret.character > 0)
                to.character = PreviousCharOffset(m_caret.line, m_caret.character);
            else if (m_caret.line > 0)
                to = {static_cast<int>(LineText(m_caret.line - 1).size()), m_caret.line - 1};
            break;
        case Qt::Key_Right:
            if (!select && HasSelection() && !word)
                to = end;
            else if (word)
                to = WordRight(m_caret);
            else if (m_caret.character < static_cast<int>(LineText(m_caret.line).size()))
                to.character = NextCharOffset(m_caret.line, m_caret.character);
            else if (m_caret.line + 1 < LineCount())
                to = {0, m_caret.line + 1};
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            const bool up = event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp;
            const bool page = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
            // A page is one row less than the view, so one row of the old view stays in sight; 30
            // visible rows move 29. It is at least 1 when the view holds a single row.
            const int rows = page ? std::max(1, VisibleRows() - 1) : 1;
            if (word && !page) {
                // Ctrl+Up and Ctrl+Down scroll the text and leave the caret where it is.
                ScrollToLine(FirstVisibleLine() + (up ? -1 : 1));
                return true;
            }
            // Taken from the caret's offset and the tab width when no vertical move is in
            // progress.
            const int column = m_preferredColumn >= 0
                                   ? m_preferredColumn
                                   : ColumnOfOffset(LineText(m_caret.line), m_caret.character,
                                                    m_buffer->TabWidth());
            m_preferredColumn = column;
            // The view scrolls by the same rows as the caret, so the caret keeps its place on
            // screen.
            if (page) ScrollToLine(FirstVisibleLine() + (up ? -rows : rows));
            SetCaret(MoveVertically(m_caret, up ? -rows : rows), select);
            // SetCaret resets the preferred column to -1, so it is set again: the next Up or Down
            // starts from this column, not from where a shorter line clipped the caret.
            m_preferredColumn = column;
            return true;
        }
        case Qt::Key_Home:
            if (word) {
                to = {0, 0};
            } else {
                // The first press goes to the indentation's end, the next to the line's start.
                const std::string_view text = LineText(m_caret.line);
                int indent = 0;
                while (indent < static_cast<int>(text.size()) &&
                       IsBlankByte(text[static_cast<size_t>(indent)]))
                    ++indent;
                // With "    x", a press from 7 goes to 4, the next from 4 goes to 0, and another
                // goes back to 4.
                to.character = m_caret.character == indent ? 0 : indent;
            }
            break;
        case Qt::Key_End:
            // Ctrl+End goes to the last line; both forms end at the line's byte length.
            if (word) to.line = LineCount() - 1;
            to.character = static_cast<int>(LineText(to.line).size());
            break;
        default:
            return false;
    }
    SetCaret(to, select);
    return true;
}

bool CTextPane::HandleEditKey(QKeyEvent* event) {
    // KeypadModifier is dropped so keys from the number pad compare like the main keys.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (event->matches(QKeySequence::Undo)) return Undo(), true;
    if (event->matches(QKeySequence::Redo) ||
        (ctrl && event->key() == Qt::Key_Y && !(modifiers & Qt::ShiftModifier)))
        return Redo(), true;
    if (event->matches(QKeySequence::Cut)) return Cut(), true;
    if (event->matches(QKeySequence::Copy)) return Copy(), true;
    if (event->matches(QKeySequence::Paste)) return Paste(), true;
    if (event->matches(QKeySequence::SelectAll)) return SelectAll(), true;
    if (event->matches(QKeySequence::Find)) return ShowFindBar(), true;
    // F3 finds the next match, Shift+F3 the previous.
    if (event->key() == Qt::Key_F3) return FindNext(modifiers & Qt::ShiftModifier), true;
    if (ctrl && event->key() == Qt::Key_G) return AskGoToLine(), true;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return NewLine(), true;
        case Qt::Key_Backspace:
            return Backspace(), true;
        case Qt::Key_Delete:
            return DeleteForward(), true;
        case Qt::Key_Tab:
            // Tab with the anchor and caret on different lines indents those lines; otherwise it
            // inserts a tab.
            if (m_anchor.line != m_caret.line) return Indent(false), true;
            return InsertText("\t"), true;
        case Qt::Key_Backtab:
            return Indent(true), true;
        default:
            break;
    }
    const QString text = event->text();
    // Ctrl keys not matched above are not typed, but Ctrl together with Alt is, as some keyboards
    // report AltGr that way.
    if (text.isEmpty() || (ctrl && !(modifiers & Qt::AltModifier))) return false;
    // Control characters other than tab are not inserted.
    if (!text.at(0).isPrint() && text.at(0) != QLatin1Char('\t')) return false;
    InsertText(text.toStdString());
    return true;
}

void CTextPane::keyPressEvent(QKeyEvent* event) {
    // Without a buffer every key goes to the base class.
    if (!m_buffer) return QAbstractScrollArea::keyPressEvent(event);
    if (HandleMoveKey(event) || HandleEditKey(event)) {
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool CTextPane::focusNextPrevChild(bool next) {
    // Tab is text in an editor; focus moves on with Ctrl+Tab as in other editors.
    if (m_buffer && !IsReadOnly()) return false;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

TextPosition CTextPane::PositionAt(QPoint point) const {
    // The column is rounded to the nearest cell boundary, so a click on a cell's right half puts
    // the caret after that character. Example: with 8-pixel cells, x of 13 past the gutter gives
    // 13/8 + 0.5 = 2.125, column 2.
    const qreal x = point.x() - GutterWidth() + horizontalScrollBar()->value();
    const int column = std::max(0, qFloor(x / m_cellWidth + 0.5));
    return PositionAtRow(std::max(0, point.y()) / m_rowHeight, column);
}

QPoint CTextPane::PointOf(TextPosition position) const {
    // The y is the middle of the position's row, so PositionAt on the result lands back on that
    // row.
    return {GutterWidth() - horizontalScrollBar()->value() +
                qRound(SpotOf(position).column * m_cellWidth),
            RowsFromTop(position) * m_rowHeight + m_rowHeight / 2};
}

// Selects the word around the position with the caret after it; outside a word it takes the word
// just before, or else the one character at the position. At a line's end after a non-word byte it
// selects nothing.
void CTextPane::SelectWordAt(TextPosition position) {
    const std::string_view text = LineText(position.line);
    auto word = [&](int k) {
        return IsWordByte(static_cast<unsigned char>(text[static_cast<size_t>(k)]));
    };
    int from = position.character;
    int to = position.character;
    const int size = static_cast<int>(text.size());
    if (to < size && word(to)) {
        while (from > 0 && word(from - 1))
            --from;
        while (to < size && word(to))
            ++to;
    } else if (from > 0 && word(from - 1)) {
        while (from > 0 && word(from - 1))
            --from;
    } else if (to < size) {
        to = NextCharOffset(position.line, to);
    }
    SetSelection({from, position.line}, {to, position.line});
}

void CTextPane::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_buffer) return;
    const TextPosition at = PositionAt(event->position().toPoint());
    const bool inGutter = event->position().x() < GutterWidth();
    // A press within the double-click interval of the last double click counts as a third click.
    const bool triple = QDateTime::currentMSecsSinceEpoch() - m_lastDoubleClick <
                        QApplication::doubleClickInterval();
    if (triple || inGutter) {
        // A third click, or a click on a line number, takes the whole line with its ending.
        m_drag = DragUnit::Line;
        m_dragStart = {0, at.line};
        // On the last line, which has no next line, the selection ends at the line's end.
        m_dragStartEnd = at.line + 1 < LineCount()
                             ? TextPosition{0, at.line + 1}
                             : TextPosition{static_cast<int>(LineText(at.line).size()), at.line};
        SetSelection(m_dragStart, m_dragStartEnd);
        // Cleared so the next click starts over as a single click.
        m_lastDoubleClick = 0;
        return;
    }
    m_drag = DragUnit::Character;
    SetCaret(at, event->modifiers() & Qt::ShiftModifier);
    // Both drag ends are the anchor, so a Shift+click drag keeps the old anchor.
    m_dragStart = m_dragStartEnd = m_anchor;
}

void CTextPane::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_buffer) return;
    SelectWordAt(PositionAt(event->position().toPoint()));
    m_drag = DragUnit::Word;
    m_dragStart = m_anchor;
    m_dragStartEnd = m_caret;
    m_lastDoubleClick = QDateTime::currentMSecsSinceEpoch();
}

void CTextPane::mouseMoveEvent(QMouseEvent* event) {
    if (m_drag == DragUnit::None || !(event->buttons() & Qt::LeftButton)) return;
    // Dragging above the text pulls the lines before it into view.
    if (event->position().y() < 0) ScrollToLine(FirstVisibleLine() - 1);
    const TextPosition at = PositionAt(event->position().toPoint());
    switch (m_drag) {
        case DragUnit::Character:
            SetCaret(at, true);
            break;
        case DragUnit::Word: {
            // SelectWordAt moves the anchor and caret; only the word's ends are wanted here.
            const TextPosition saved = m_anchor;
            SelectWordAt(at);
            const TextPosition wordStart = m_anchor;
            const TextPosition wordEnd = m_caret;
            m_anchor = saved;
            // Dragging before the double-clicked word anchors at that word's end and reaches back
            // to the start of the word under the mouse; dragging after it anchors at its start and
            // reaches that word's end.
            if (Before(at, m_dragStart))
                SetSelection(m_dragStartEnd, wordStart);
            else
                SetSelection(m_dragStart, wordEnd);
            break;
        }
        case DragUnit::Line:
            // Dragging above the first line anchors at the start of the line after it, so the line
            // first clicked stays selected either way.
            if (Before(at, m_dragStart))
                SetSelection(m_dragStartEnd, {0, at.line});
            else
                SetSelection(
                    m_dragStart,
                    at.line + 1 < LineCount()
                        ? TextPosition{0, at.line + 1}
                        : TextPosition{static_cast<int>(LineText(at.line).size()), at.line});
            break;
        case DragUnit::None:
            break;
    }
}

void CTextPane::mouseReleaseEvent(QMouseEvent*) {
    // Ends the drag, so moves with no button pressed select nothing.
    m_drag = DragUnit::None;
}

QVariant CTextPane::inputMethodQuery(Qt::InputMethodQuery query) const {
    const std::string_view text = LineText(m_caret.line);
    switch (query) {
        case Qt::ImEnabled:
            // Input methods are on only for an editable buffer.
            return m_buffer != nullptr && !IsReadOnly();
        case Qt::ImCursorRectangle: {
            // The input method puts its candidates by its own cursor inside the composition.
            const QPoint at = PointOf(m_caret) - QPoint(0, m_rowHeight / 2) +
                              QPoint(qRound(PreeditCursorCells() * m_cellWidth), 0);
            return QRect(viewport()->mapTo(this, at), QSize(1, m_rowHeight));
        }
        case Qt::ImSurroundingText:
            return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        case Qt::ImCursorPosition:
        case Qt::ImAnchorPosition:
            // Qt counts positions in UTF-16 units, so the line's bytes up to the caret are
            // converted and counted; byte 3 of "aé" gives 2. The anchor reports the same value.
            return QString::fromUtf8(text.data(), m_caret.character).size();
        default:
            return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void CTextPane::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    m_caretShown = true;
    // A flash time of 0 means no blinking; the caret is then shown steady.
    if (QApplication::cursorFlashTime() > 0) m_blink.start();
    viewport()->update();
}

void CTextPane::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    m_blink.stop();
    viewport()->update();
}

void CTextPane::SetCaret(TextPosition caret, bool select) {
    // The caret is clamped into the text before the anchor follows it.
    m_caret = Clamped(caret);
    if (!select) m_anchor = m_caret;
    // Any caret move forgets the preferred column; the vertical moves in HandleMoveKey set it
    // again after this call.
    m_preferredColumn = -1;
    EndTyping();
    m_caretShown = true;
    // Restarting the timer keeps the caret shown for a full period after each move.
    if (m_blink.isActive()) m_blink.start();
    EnsureCaretVisible();
    viewport()->update();
    emit caretMoved(m_caret);
}

void CTextPane::SetSelection(TextPosition anchor, TextPosition caret) {
    // SetCaret moves the anchor to the caret as well; the anchor is then set on its own, without a
    // second caretMoved.
    SetCaret(caret);
    m_anchor = Clamped(anchor);
}

void CTextPane::SelectAll() {
    const int last = LineCount() - 1;
    SetSelection({0, 0}, {static_cast<int>(LineText(last).size()), last});
}

}  // namespace vl

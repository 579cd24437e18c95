// Drawing of the pane: only the rows in view, each from its line record and the parse state the
// buffer keeps for the line before it.

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <array>

#include "text/SyntaxEditContext.h"
#include "ui/TextPane.h"
#include "ui/TextPaneColors.h"
#include "ui/TextPaneColumns.h"

namespace vl {

namespace {

struct Selection {
    TextPosition start;
    TextPosition end;
    bool Contains(int line, int offset) const {
        const auto at = std::pair(line, offset);
        return at >= std::pair(start.line, start.character) &&
               at < std::pair(end.line, end.character);
    }
    bool Empty() const { return start == end; }
};

// The colour index of the byte at offset: the last block starting at or before it.
class BlockCursor {
public:
    explicit BlockCursor(const SyntaxBlocks& blocks) : m_blocks(blocks) {}
    int ColourAt(int offset) {
        while (m_next < m_blocks.size() && m_blocks[m_next].start <= offset)
            m_colour = m_blocks[m_next++].colour;
        return m_colour;
    }

private:
    const SyntaxBlocks& m_blocks;
    size_t m_next = 0;
    int m_colour = kColourNormal;
};

}  // namespace

class CTextPanePainter {
public:
    CTextPanePainter(CTextPane& pane, QPainter& painter)
        : m_pane(pane), m_p(painter), m_colors(pane.palette(), pane.m_options) {}

    void Paint(const QRect& dirty);

private:
    // Paints the rows of a line from y; returns how many rows it took.
    int PaintLine(int line, int y, const SyntaxBlocks* blocks);
    // One row: the piece of the line from byte `start`; `last` when the line ends in it.
    void PaintPiece(int line, int y, std::string_view piece, int start, bool last,
                    BlockCursor& cursor, bool coloured);
    void PaintRowBackground(int line, int y, std::string_view piece, int start, bool last);
    // Fills the columns of the piece from byte `from` to byte `to` (clipped to it).
    void FillBytes(int y, std::string_view piece, int start, int from, int to, const QColor& color);
    const CTextPane::ExtraSpan* SpanAt(int offset) const;
    void PaintLineEnding(int line, int y, int column);
    // The lines painted and the y of their first rows.
    void PaintGutter(const std::vector<std::pair<int, int>>& lines);
    void PaintCaret();
    // Draws the pending run of plain characters.
    void Flush(int y);
    qreal XOfColumn(int column) const {
        return m_textLeft - m_scrollX + column * m_pane.m_cellWidth;
    }

    CTextPane& m_pane;
    QPainter& m_p;
    PaneColors m_colors;
    Selection m_selection;
    std::vector<CTextPane::ExtraSpan> m_spans;  // of the line being painted
    // The background of the line being painted, when it has its own, and the syntax colours
    // made readable on it as they are needed.
    QColor m_rowBackground;
    std::array<QColor, CSyntaxColors::kColorCount> m_rowSyntax;
    QColor TextColor(int index);
    int m_gutter = 0;
    int m_textLeft = 0;
    int m_scrollX = 0;
    int m_tab = 4;
    // The run of characters waiting to be drawn in one colour and weight.
    QString m_run;
    int m_runColumn = 0;
    QColor m_runColor;
    bool m_runBold = false;
    int m_runCells = 0;  // cells of a lone wide character, else 0
};

void CTextPane::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    CTextPanePainter(*this, painter).Paint(event->rect());
    PaintPreedit(painter);
}

void CTextPanePainter::Paint(const QRect& dirty) {
    m_p.fillRect(dirty, m_colors.background);
    const CSyntaxEditContext* buffer = m_pane.m_buffer;
    if (!buffer) return;
    m_selection = {std::min(m_pane.m_anchor, m_pane.m_caret, Before),
                   std::max(m_pane.m_anchor, m_pane.m_caret, Before)};
    m_gutter = m_pane.GutterWidth();
    m_textLeft = m_gutter;
    m_scrollX = m_pane.horizontalScrollBar()->value();
    m_tab = buffer->TabWidth();
    const int first = m_pane.FirstVisibleLine();
    const int height = m_pane.viewport()->height();
    const bool colour =
        m_pane.m_options.highlightSyntax && buffer->Parser() && buffer->Parser()->id != 0;
    // The rows' states are kept for later paints once the view has left the top: a first screen
    // of a file does not need the buffer to size its state array to every line.
    const bool exact = colour && first > 0 && m_pane.HasExactState(first);
    uint32_t state = colour ? m_pane.EntryState(first) : 0;
    SyntaxBlocks blocks;
    m_p.save();
    m_p.setClipRect(QRect(m_gutter, 0, m_pane.viewport()->width() - m_gutter, height));
    m_p.setFont(m_pane.m_font);
    std::vector<std::pair<int, int>> painted;
    for (int line = first, y = 0; line < m_pane.LineCount() && y <= height; ++line) {
        blocks.clear();
        if (colour) {
            // The full cut (keywords, numbers, strings); ParseLineColours is the comment-only cut.
            state = buffer->ParseLineState(state, line, &blocks);
            if (exact) m_pane.m_buffer->StoreParseState(line, state);
        }
        painted.emplace_back(line, y);
        y += PaintLine(line, y, colour ? &blocks : nullptr) * m_pane.m_rowHeight;
    }
    const int last = painted.empty() ? first : painted.back().first + 1;
    if (colour && exact) m_pane.m_parsedUpTo = std::max(m_pane.m_parsedUpTo, last);
    PaintCaret();
    m_p.restore();
    PaintGutter(painted);
}

void CTextPanePainter::PaintRowBackground(int line, int y, std::string_view piece, int start,
                                          bool last) {
    const int width = m_pane.viewport()->width();
    const int height = m_pane.m_rowHeight;
    if (m_rowBackground.isValid())
        m_p.fillRect(QRect(m_gutter, y, width - m_gutter, height), m_rowBackground);
    if (m_pane.m_options.highlightCurrentLine && line == m_pane.m_caret.line)
        m_p.fillRect(QRect(m_gutter, y, width - m_gutter, height), m_colors.currentLine);
    for (const CTextPane::ExtraSpan& span : m_spans)
        if (span.background.isValid()) FillBytes(y, piece, start, span.start, span.end, span.background);
    if (m_selection.Empty() || line < m_selection.start.line || line > m_selection.end.line) return;
    const int size = static_cast<int>(piece.size());
    const int from = line == m_selection.start.line ? m_selection.start.character - start : 0;
    const int to = line == m_selection.end.line ? m_selection.end.character - start : size;
    if (to < 0 || from > size || (from == size && !last)) return;
    const int startColumn = ColumnOfOffset(piece, std::max(from, 0), m_tab);
    // A selection that runs on past the line takes its ending too: one more cell.
    const bool ending = last && line < m_selection.end.line;
    const int endColumn = ColumnOfOffset(piece, std::min(to, size), m_tab) + (ending ? 1 : 0);
    const qreal left = XOfColumn(startColumn);
    m_p.fillRect(QRectF(left, y, XOfColumn(endColumn) - left, height), m_colors.selection);
}

void CTextPanePainter::FillBytes(int y, std::string_view piece, int start, int from, int to,
                                 const QColor& color) {
    const int size = static_cast<int>(piece.size());
    from = std::clamp(from - start, 0, size);
    to = std::clamp(to - start, 0, size);
    if (to <= from) return;
    const qreal left = XOfColumn(ColumnOfOffset(piece, from, m_tab));
    m_p.fillRect(QRectF(left, y, XOfColumn(ColumnOfOffset(piece, to, m_tab)) - left,
                        m_pane.m_rowHeight),
                 color);
}

QColor CTextPanePainter::TextColor(int index) {
    if (!m_rowBackground.isValid() || index < 0 || index >= static_cast<int>(m_rowSyntax.size()))
        return m_colors.Syntax(index);
    QColor& color = m_rowSyntax[static_cast<size_t>(index)];
    if (!color.isValid()) color = ReadableOn(m_colors.Syntax(index), m_rowBackground);
    return color;
}

const CTextPane::ExtraSpan* CTextPanePainter::SpanAt(int offset) const {
    for (const CTextPane::ExtraSpan& span : m_spans)
        if (offset >= span.start && offset < span.end && span.text.isValid()) return &span;
    return nullptr;
}

void CTextPanePainter::Flush(int y) {
    if (m_run.isEmpty()) return;
    m_p.setPen(m_runColor);
    m_p.setFont(m_runBold ? m_pane.m_boldFont : m_pane.m_font);
    qreal x = XOfColumn(m_runColumn);
    if (m_runCells > 1) {
        // A wide character alone: centred in its two cells, whatever its font's advance.
        const qreal advance = QFontMetricsF(m_p.font()).horizontalAdvance(m_run);
        x += std::max<qreal>(0, (m_runCells * m_pane.m_cellWidth - advance) / 2);
    }
    m_p.drawText(QPointF(x, y + m_pane.m_ascent), m_run);
    m_run.clear();
    m_runCells = 0;
}

int CTextPanePainter::PaintLine(int line, int y, const SyntaxBlocks* blocks) {
    const std::string_view text = m_pane.LineText(line);
    const std::vector<int> starts = m_pane.RowStarts(line);
    const SyntaxBlocks none;
    BlockCursor cursor(blocks ? *blocks : none);
    const int rows = static_cast<int>(starts.size());
    m_spans.clear();
    m_pane.ExtraSpans(line, &m_spans);
    m_rowBackground = m_pane.RowBackground(line);
    m_rowSyntax.fill(QColor());
    for (int row = 0; row < rows; ++row) {
        const int rowY = y + row * m_pane.m_rowHeight;
        if (rowY > m_pane.viewport()->height()) break;
        const int start = starts[static_cast<size_t>(row)];
        const int end =
            row + 1 < rows ? starts[static_cast<size_t>(row) + 1] : static_cast<int>(text.size());
        PaintPiece(line, rowY,
                   text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)), start,
                   row + 1 == rows, cursor, blocks != nullptr);
    }
    return rows;
}

void CTextPanePainter::PaintPiece(int line, int y, std::string_view piece, int start, bool last,
                                  BlockCursor& cursor, bool coloured) {
    PaintRowBackground(line, y, piece, start, last);
    const bool marks = m_pane.m_options.whitespace;
    const qreal right = m_pane.viewport()->width();
    const int size = static_cast<int>(piece.size());
    int column = 0;
    for (int i = 0; i < size;) {
        int length = 1;
        const char32_t c = CharAt(piece, i, &length);
        const int cells = c == U'\t' ? m_tab - column % m_tab : CharCells(c);
        if (XOfColumn(column) > right) break;
        const bool visible = XOfColumn(column + cells) >= m_textLeft;
        const int index = cursor.ColourAt(start + i);
        const bool selected = m_selection.Contains(line, start + i);
        if (visible) {
            const bool blank = c == U' ' || c == U'\t';
            const CTextPane::ExtraSpan* span = m_spans.empty() ? nullptr : SpanAt(start + i);
            QColor color = selected ? m_colors.selectionText
                           : blank  ? m_colors.marks
                           : span   ? span->text
                                    : TextColor(index);
            const bool bold =
                !blank && m_pane.m_boldAllowed && coloured && m_pane.m_options.Bold(index);
            QString glyph;
            if (blank) {
                if (marks) glyph = c == U' ' ? QStringLiteral("\u00B7") : QStringLiteral("\u2192");
            } else if (c < 0x20 || c == 0x7F) {
                glyph = QChar(c == 0x7F ? 0x2421 : 0x2400 + c);  // the control picture
            } else {
                glyph = QString::fromUcs4(&c, 1);
            }
            const bool joins = c < 0x80 && c != U'\t' && !glyph.isEmpty() && !m_run.isEmpty() &&
                               color == m_runColor && bold == m_runBold &&
                               m_runColumn + m_run.size() == column;
            if (!joins) Flush(y);
            if (!glyph.isEmpty()) {
                if (m_run.isEmpty()) {
                    m_runColumn = column;
                    m_runColor = color;
                    m_runBold = bold;
                }
                m_run += glyph;
                if (cells > 1 && c != U'\t') m_runCells = cells;
                // Characters outside ASCII are drawn one by one, each in its own cells, so that
                // a glyph from a fallback font cannot push the rest of the line out of its cells.
                if (c >= 0x80 || c == U'\t') Flush(y);
            }
        }
        column += cells;
        i += length;
    }
    Flush(y);
    m_pane.NoteWidth(column);
    if (last && m_pane.m_options.lineEndings) PaintLineEnding(line, y, column);
}

void CTextPanePainter::PaintLineEnding(int line, int y, int column) {
    const CSyntaxTextLine* record = m_pane.m_buffer->LineRecord(line);
    if (!record || record->EndingLength() == 0) return;
    const std::string_view ending = record->Ending();
    const QString label = ending == "\r\n" ? QStringLiteral("CRLF")
                          : ending == "\r" ? QStringLiteral("CR")
                                           : QStringLiteral("LF");
    QFont small = m_pane.m_font;
    small.setPixelSize(std::max(6, m_pane.m_font.pixelSize() * 2 / 3));
    const QFontMetrics metrics(small);
    const qreal x = XOfColumn(column) + m_pane.m_cellWidth / 3;
    const int height = m_pane.m_rowHeight;
    const QRectF box(x, y + height / 6.0, metrics.horizontalAdvance(label) + 4, height * 2 / 3.0);
    const bool selected =
        line >= m_selection.start.line && line < m_selection.end.line &&
        !(line == m_selection.start.line && m_selection.start.character > record->Length());
    m_p.save();
    // A selected ending is wider than the one cell the selection gave it: cover its mark too.
    if (selected)
        m_p.fillRect(QRectF(XOfColumn(column), y, box.right() + 2 - XOfColumn(column), height),
                     m_colors.selection);
    m_p.setFont(small);
    m_p.setPen(selected ? m_colors.selectionText : m_colors.marks);
    m_p.drawRoundedRect(box, 2, 2);
    m_p.drawText(box, Qt::AlignCenter, label);
    m_p.restore();
}

void CTextPanePainter::PaintGutter(const std::vector<std::pair<int, int>>& lines) {
    const int height = m_pane.m_rowHeight;
    const int indicator = m_pane.IndicatorWidth();
    m_p.fillRect(QRect(0, 0, m_gutter - m_pane.TextPadding(), m_pane.viewport()->height()),
                 m_colors.gutter);
    const CSyntaxEditContext* buffer = m_pane.m_buffer;
    const bool changes = buffer->TracksChanges() && m_pane.m_options.trackChanges;
    const int numbersRight = m_gutter - m_pane.TextPadding() - qCeil(m_pane.m_cellWidth / 2);
    m_p.setFont(m_pane.m_font);
    for (const auto& [line, y] : lines) {
        const CSyntaxTextLine* record = buffer->LineRecord(line);
        if (!record) break;
        if (m_pane.m_options.lineNumbers) {
            m_p.setPen(line == m_pane.m_caret.line ? m_colors.text : m_colors.gutterText);
            m_p.drawText(QRect(indicator, y, numbersRight - indicator, height),
                         Qt::AlignRight | Qt::AlignVCenter, m_pane.LineNumberText(line));
        }
        if (indicator == 0) continue;
        if (record->Flags() & kLineBookmark) {
            m_p.save();
            m_p.setRenderHint(QPainter::Antialiasing);
            m_p.setPen(Qt::NoPen);
            m_p.setBrush(m_colors.bookmark);
            const qreal inset = height * 0.22;
            m_p.drawRoundedRect(QRectF(inset, y + inset, indicator - 2 * inset, height - 2 * inset),
                                2, 2);
            m_p.restore();
        }
        if (changes && record->Revision() != 0) {
            const bool unsaved = record->Revision() > buffer->SavedChangeCounter();
            m_p.fillRect(QRect(indicator - 4, y, 3, height),
                         unsaved ? m_colors.changedUnsaved : m_colors.changedSaved);
        }
    }
}

QColor CTextPane::RowBackground(int) const {
    return {};
}

QString CTextPane::LineNumberText(int line) const {
    const CSyntaxTextLine* record = m_buffer ? m_buffer->LineRecord(line) : nullptr;
    return record && !(record->Flags() & kLineGhost) ? QString::number(line + 1) : QString();
}

void CTextPane::ExtraSpans(int, std::vector<ExtraSpan>*) const {}

void CTextPanePainter::PaintCaret() {
    if (!m_pane.hasFocus() || !m_pane.m_caretShown) return;
    const int row = m_pane.RowsFromTop(m_pane.m_caret);
    if (row < 0 || row * m_pane.m_rowHeight > m_pane.viewport()->height()) return;
    const qreal width = std::max<qreal>(1.0, m_pane.m_rowHeight / 14.0);
    QColor color = m_pane.IsReadOnly() ? m_colors.marks : m_colors.caret;
    // A row of its own colour (a comparison's pale rows under a dark palette) keeps the caret
    // visible on it.
    const QColor background = m_pane.RowBackground(m_pane.m_caret.line);
    if (background.isValid()) color = ReadableOn(color, background);
    m_p.fillRect(QRectF(XOfColumn(m_pane.SpotOf(m_pane.m_caret).column), row * m_pane.m_rowHeight,
                        width, m_pane.m_rowHeight),
                 color);
}

}  // namespace vl

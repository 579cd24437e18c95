// Screen rows of the pane. Without wrapping a line is one row; with "WrapLines" a line breaks
// where its parser's WrapLine says, at the width of the text area, and each piece is a row of
// its own whose columns count from the piece's start. Scrolling still goes by lines: the first
// line in view is shown from its first row.

#include <QScrollBar>
#include <algorithm>

#include "text/SyntaxEditContext.h"
#include "ui/TextPane.h"
#include "ui/TextPaneColumns.h"

namespace vl {

int CTextPane::WrapColumns() const {
    if (!m_options.wrapLines) return 0;
    const int width = viewport()->width() - GutterWidth();
    return std::max(8, static_cast<int>(width / m_cellWidth) - 1);
}

std::vector<int> CTextPane::RowStarts(int line) const {
    std::vector<int> starts{0};
    const int columns = WrapColumns();
    if (columns == 0 || !m_buffer) return starts;
    const std::string_view text = LineText(line);
    if (static_cast<int>(text.size()) <= columns) return starts;
    const CSyntaxParser* parser = m_buffer->Parser() ? m_buffer->Parser() : ParserByIndex(0);
    WrapMetrics metrics;
    metrics.tabSize = m_buffer->TabWidth();
    metrics.charWidth = [](std::string_view character) {
        int length = 1;
        return CharCells(CharAt(character, 0, &length));
    };
    std::vector<int> breaks;
    parser->WrapLine(text, columns, &breaks, metrics);
    starts.insert(starts.end(), breaks.begin(), breaks.end());
    return starts;
}

CTextPane::RowSpot CTextPane::SpotOf(TextPosition position) const {
    const std::vector<int> starts = RowStarts(position.line);
    // A position at a break stands at the start of the next row.
    const auto after = std::upper_bound(starts.begin(), starts.end(), position.character);
    const int row = static_cast<int>(after - starts.begin()) - 1;
    const int start = starts[static_cast<size_t>(row)];
    const std::string_view text = LineText(position.line).substr(static_cast<size_t>(start));
    const int column =
        ColumnOfOffset(text, position.character - start, m_buffer ? m_buffer->TabWidth() : 4);
    return {row, column, static_cast<int>(starts.size())};
}

TextPosition CTextPane::PositionInRow(int line, int row, int column) const {
    const std::vector<int> starts = RowStarts(line);
    row = std::clamp(row, 0, static_cast<int>(starts.size()) - 1);
    const std::string_view text = LineText(line);
    const int start = starts[static_cast<size_t>(row)];
    const int end = row + 1 < static_cast<int>(starts.size()) ? starts[static_cast<size_t>(row) + 1]
                                                              : static_cast<int>(text.size());
    const std::string_view piece =
        text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    int offset = start + OffsetOfColumn(piece, column, m_buffer ? m_buffer->TabWidth() : 4);
    // The end of a row that breaks is the start of the next: stay on this row.
    if (offset == end && row + 1 < static_cast<int>(starts.size()))
        offset = PreviousCharOffset(line, end);
    return Clamped({offset, line});
}

int CTextPane::RowsFromTop(TextPosition position) const {
    const int first = FirstVisibleLine();
    if (position.line < first) return -1;
    if (!m_options.wrapLines) return position.line - first;
    const int limit = VisibleRows() + 1;
    int rows = 0;
    for (int line = first; line < position.line; ++line) {
        rows += static_cast<int>(RowStarts(line).size());
        if (rows > limit) return rows;
    }
    return rows + SpotOf(position).row;
}

TextPosition CTextPane::PositionAtRow(int row, int column) const {
    int line = FirstVisibleLine();
    const int last = LineCount() - 1;
    while (line < last) {
        const int rows = m_options.wrapLines ? static_cast<int>(RowStarts(line).size()) : 1;
        if (row < rows) break;
        row -= rows;
        ++line;
    }
    return PositionInRow(line, row, column);
}

TextPosition CTextPane::MoveByRows(TextPosition from, int rows, int column) const {
    if (!m_options.wrapLines) {
        const int line = std::clamp(from.line + rows, 0, LineCount() - 1);
        return PositionInRow(line, 0, column);
    }
    RowSpot spot = SpotOf(from);
    int line = from.line;
    int row = spot.row + rows;
    while (row < 0 && line > 0) {
        --line;
        row += static_cast<int>(RowStarts(line).size());
    }
    while (line < LineCount() - 1) {
        const int count = static_cast<int>(RowStarts(line).size());
        if (row < count) break;
        row -= count;
        ++line;
    }
    return PositionInRow(line, std::max(row, 0), column);
}

}  // namespace vl

// The input method's composition: text being composed is not in the buffer yet; the pane draws
// it at the caret, underlined, over what follows the caret, until it is committed or dropped.

#include <QInputMethodEvent>
#include <QPainter>

#include "ui/TextPane.h"
#include "ui/TextPaneColors.h"
#include "ui/TextPaneColumns.h"

namespace vl {

void CTextPane::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty()) InsertText(event->commitString().toStdString());
    m_preedit = IsReadOnly() ? QString() : event->preeditString();
    m_preeditCursor = static_cast<int>(m_preedit.size());
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor)
            m_preeditCursor = attribute.length > 0 ? attribute.start : -1;
    }
    viewport()->update();
    event->accept();
}

int CTextPane::PreeditCursorCells() const {
    int cells = 0;
    if (m_preeditCursor > 0)
        for (const char32_t value : m_preedit.left(m_preeditCursor).toStdU32String())
            cells += CharCells(value);
    return cells;
}

void CTextPane::PaintPreedit(QPainter& painter) {
    if (m_preedit.isEmpty() || !m_buffer) return;
    const int top = RowsFromTop(m_caret) * m_rowHeight;
    if (top < 0 || top > viewport()->height()) return;
    const PaneColors colors(palette(), m_options);
    const qreal left = PointOf(m_caret).x();
    // Each character in its own cells, as the pane lays text out.
    std::vector<qreal> starts;
    qreal x = left;
    for (const char32_t value : m_preedit.toStdU32String()) {
        starts.push_back(x);
        x += CharCells(value) * m_cellWidth;
    }
    starts.push_back(x);
    painter.save();
    painter.setClipRect(QRect(GutterWidth(), 0, viewport()->width() - GutterWidth(),
                              viewport()->height()));
    const QRectF box(left, top, x - left, m_rowHeight);
    painter.fillRect(box, m_options.highlightCurrentLine ? colors.currentLine : colors.background);
    painter.setFont(m_font);
    painter.setPen(colors.text);
    int index = 0;
    for (const char32_t value : m_preedit.toStdU32String()) {
        painter.drawText(QPointF(starts[static_cast<size_t>(index)], top + m_ascent),
                         QString::fromUcs4(&value, 1));
        ++index;
    }
    const qreal thickness = std::max<qreal>(1.0, m_rowHeight / 16.0);
    painter.fillRect(QRectF(left, top + m_rowHeight - 2 * thickness, x - left, thickness),
                     colors.text);
    if (m_preeditCursor >= 0 && hasFocus()) {
        // The input method's cursor counts UTF-16 units.
        const int characters =
            static_cast<int>(m_preedit.left(m_preeditCursor).toStdU32String().size());
        const qreal at = starts[static_cast<size_t>(std::min<int>(characters, index))];
        painter.fillRect(QRectF(at, top, std::max<qreal>(1.0, m_rowHeight / 14.0), m_rowHeight),
                         colors.caret);
    }
    painter.restore();
}

}  // namespace vl

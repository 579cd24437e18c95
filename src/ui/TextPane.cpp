/*
 * A scroll area that draws a syntax buffer it subscribes to, keeping the caret and anchor, the
 * font metrics and the scroll ranges. The vertical scroll value is the first visible line, while
 * the horizontal one is in pixels. Parse states come through EntryState: lines near the parsed
 * range are parsed at once; a farther line gets state 0 and starts a zero-interval timer that
 * advances kParseStep lines per tick and repaints when it reaches the target. Buffers change only
 * through SetBuffer, which unsubscribes from the old one and resets every position; the destructor
 * detaches the same way. ViewChanged and ParserChanged are the buffer's notices.
 */
#include "ui/TextPane.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "text/SyntaxEditContext.h"
#include "text/UpdateContext.h"
#include "ui/TextPaneColors.h"
#include "ui/TextPaneColumns.h"
#include "ui/TextPaneFindBar.h"

namespace vl {

namespace {

// Lines a paint may parse to reach the state of its first row; further away the states are
// computed while idle, this many per step.
constexpr int kParseStep = 50000;

// A case-insensitive prefix test: "Courier New" matches, and a face shorter than "courier" never
// does.
bool StartsWithCourier(const std::string& face) {
    static constexpr std::string_view kCourier = "courier";
    if (face.size() < kCourier.size()) return false;
    for (size_t i = 0; i < kCourier.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(face[i])) != kCourier[i]) return false;
    }
    return true;
}

}  // namespace

CTextPane::CTextPane(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // A full on-and-off cycle lasts the platform's flash time, so each toggle takes half of it
    // (1000 ms gives 500), and never less than 100 ms.
    m_blink.setInterval(std::max(100, QApplication::cursorFlashTime() / 2));
    connect(&m_blink, &QTimer::timeout, this, [this] {
        m_caretShown = !m_caretShown;
        viewport()->update();
    });
    // A zero interval runs a step each time the event loop has nothing else to do.
    m_parseTimer.setInterval(0);
    connect(&m_parseTimer, &QTimer::timeout, this, &CTextPane::ContinueParsing);
    UpdateFont();
}

CTextPane::~CTextPane() {
    SetBuffer(nullptr);
}

void CTextPane::SetBuffer(CSyntaxEditContext* buffer) {
    // Leaving the old buffer first keeps its notices from reaching a pane that no longer shows it.
    if (m_buffer) m_buffer->Unsubscribe(this);
    m_buffer = buffer;
    if (m_buffer) m_buffer->Subscribe(this);
    // Positions, the widest line and parse progress all belonged to the old buffer, so they start
    // over.
    m_caret = m_anchor = {};
    m_preferredColumn = -1;
    m_widestColumns = 0;
    m_parsedUpTo = 0;
    m_parseTarget = -1;
    m_parseTimer.stop();
    EndTyping();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    viewport()->update();
}

void CTextPane::SetOptions(const CSyntaxEditOptions& options) {
    m_options = options;
    UpdateFont();
}

void CTextPane::SetReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    viewport()->update();
}

bool CTextPane::IsReadOnly() const {
    // Read-only when either the pane's own flag or the buffer's flag is set.
    return m_readOnly || (m_buffer && m_buffer->ReadOnlyFlag());
}

void CTextPane::UpdateFont() {
    const FontSetting& setting = m_options.ScreenFont();
    QFont font(QString::fromStdString(setting.face));
    // The sign of the stored height is dropped, and the size is at least 6 pixels.
    font.setPixelSize(std::max(6, std::abs(setting.height)));
    font.setStyleHint(QFont::Monospace);
    if (!QFontInfo(font).fixedPitch()) {
        // The stored face is not on this system: the desktop's fixed font at the stored size.
        const int pixels = font.pixelSize();
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPixelSize(pixels);
    }
    m_font = font;
    m_boldFont = font;
    m_boldFont.setBold(true);
    // Bold keeps every character in its cell only in a face whose bold has the same advance.
    const QFontMetricsF normal(m_font);
    const QFontMetricsF bold(m_boldFont);
    // Courier faces may be drawn bold without measuring; any other face only when a bold "M" is as
    // wide as a normal one.
    m_boldAllowed =
        StartsWithCourier(setting.face) || qFuzzyCompare(normal.horizontalAdvance(QLatin1Char('M')),
                                                         bold.horizontalAdvance(QLatin1Char('M')));
    m_cellWidth = normal.horizontalAdvance(QLatin1Char('M'));
    // At least 1, so VisibleRows never divides by zero.
    m_rowHeight = std::max(1, qCeil(normal.lineSpacing()));
    m_ascent = qCeil(normal.ascent());
    setFont(m_font);
    UpdateScrollBars();
    viewport()->update();
}

int CTextPane::LineCount() const {
    // An empty buffer or none counts as one line, so every clamp has the range 0 to 0 at least.
    return m_buffer ? std::max(1, m_buffer->LineCount()) : 1;
}

std::string_view CTextPane::LineText(int line) const {
    if (!m_buffer) return {};
    const CSyntaxTextLine* record = m_buffer->LineRecord(line);
    return record ? record->Text() : std::string_view();
}

TextPosition CTextPane::Clamped(TextPosition position) const {
    position.line = std::clamp(position.line, 0, LineCount() - 1);
    const int length = static_cast<int>(LineText(position.line).size());
    position.character = std::clamp(position.character, 0, length);
    // Steps back over trail bytes so that the position lands at the start of a multibyte
    // character, never inside one.
    while (position.character > 0 && position.character < length && m_buffer &&
           m_buffer->IsTrailByte(position))
        --position.character;
    return position;
}

int CTextPane::IndicatorWidth() const {
    // The indicator margin is square: as wide as a row is tall.
    return m_options.indicatorMargin ? m_rowHeight : 0;
}

int CTextPane::GutterWidth() const {
    int width = IndicatorWidth();
    if (m_options.lineNumbers) {
        // For 1234 lines this gives 4 digits and 5 cells; fewer than 100 lines still get 2 digits,
        // plus one spare cell.
        int digits = 1;
        for (int n = LineCount(); n >= 10; n /= 10)
            ++digits;
        width += qCeil((std::max(digits, 2) + 1) * m_cellWidth);
    }
    return width + TextPadding();
}

int CTextPane::TextPadding() const {
    // Room between the gutter and the text, so that a caret at column 0 stands apart.
    return qCeil(m_cellWidth / 2) + 2;
}

int CTextPane::VisibleRows() const {
    // Integer division leaves out a partly shown last row, and the result is at least 1.
    return std::max(1, viewport()->height() / m_rowHeight);
}

int CTextPane::FirstVisibleLine() const {
    return verticalScrollBar()->value();
}

void CTextPane::ScrollToLine(int line) {
    verticalScrollBar()->setValue(std::clamp(line, 0, LineCount() - 1));
}

void CTextPane::NoteWidth(int columns) {
    // The width only grows; only SetBuffer and a full update put it back to zero.
    if (columns <= m_widestColumns) return;
    m_widestColumns = columns;
    UpdateScrollBars();
}

void CTextPane::UpdateScrollBars() {
    const int rows = VisibleRows();
    QScrollBar* vertical = verticalScrollBar();
    // Wrapped lines may take several rows each: any line may then be the first in view.
    vertical->setRange(0, m_options.wrapLines ? LineCount() - 1 : std::max(0, LineCount() - rows));
    vertical->setPageStep(rows);
    vertical->setSingleStep(1);
    const int textWidth = std::max(0, viewport()->width() - GutterWidth());
    // Two cells beyond the widest line seen, so a caret after its last character still fits.
    const int contentWidth = qCeil((m_widestColumns + 2) * m_cellWidth);
    QScrollBar* horizontal = horizontalScrollBar();
    // Wrapped lines never reach past the right edge.
    horizontal->setRange(0, m_options.wrapLines ? 0 : std::max(0, contentWidth - textWidth));
    horizontal->setPageStep(textWidth);
    horizontal->setSingleStep(std::max(1, qRound(m_cellWidth)));
}

void CTextPane::EnsureCaretVisible() {
    const int rows = VisibleRows();
    if (m_caret.line < FirstVisibleLine()) {
        ScrollToLine(m_caret.line);
    } else if (RowsFromTop(m_caret) >= rows) {
        if (!m_options.wrapLines) {
            ScrollToLine(m_caret.line - rows + 1);
        } else {
            // Whole lines leave the top until the caret's row is in view.
            int first = m_caret.line;
            // Starting from the caret's row within its line, the rows of each earlier line are
            // added until the total would reach the rows in view.
            for (int above = SpotOf(m_caret).row; first > 0;) {
                above += static_cast<int>(RowStarts(first - 1).size());
                if (above >= rows) break;
                --first;
            }
            ScrollToLine(first);
        }
    }
    const int column = SpotOf(m_caret).column;
    NoteWidth(column + 1);
    const int x = qRound(column * m_cellWidth);
    const int textWidth = std::max(1, viewport()->width() - GutterWidth());
    QScrollBar* horizontal = horizontalScrollBar();
    // When it scrolls sideways, the pane keeps four cells between the caret and the edge it went
    // past.
    const int margin = qRound(4 * m_cellWidth);
    if (x < horizontal->value())
        horizontal->setValue(std::max(0, x - margin));
    else if (x + qCeil(m_cellWidth) > horizontal->value() + textWidth)
        horizontal->setValue(x + margin - textWidth);
}

void CTextPane::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    LayoutFindBar();
}

void CTextPane::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        viewport()->update();
}

void CTextPane::scrollContentsBy(int, int) {
    // The whole viewport is repainted rather than shifted, since painting reads the scroll values
    // directly.
    viewport()->update();
}

void CTextPane::LayoutFindBar() {
    if (!m_findBar || m_findBar->isHidden()) {
        setViewportMargins(0, 0, 0, 0);
        return;
    }
    const int height = m_findBar->sizeHint().height();
    // Space is kept under the viewport, and the find bar is placed in it, just below the
    // viewport's bottom edge.
    setViewportMargins(0, 0, 0, height);
    const QRect area = viewport()->geometry();
    // Viewport margins lie between the viewport and its scroll bars.
    m_findBar->setGeometry(area.left(), area.bottom() + 1, area.width(), height);
}

QColor CTextPane::SyntaxColor(int index) const {
    return PaneColors(palette(), m_options).Syntax(index);
}

uint32_t CTextPane::EntryState(int line) {
    // State 0 when there is no buffer, for the first line, with highlighting off, or with no
    // parser or a parser whose id is 0.
    if (!m_buffer || line <= 0 || !m_options.highlightSyntax) return 0;
    const CSyntaxParser* parser = m_buffer->Parser();
    if (!parser || parser->id == 0) return 0;
    if (HasExactState(line)) {
        const uint32_t state = m_buffer->ParseStateOf(line - 1);
        m_parsedUpTo = std::max(m_parsedUpTo, line);
        return state;
    }
    // The target only moves forward, so the timer works toward the farthest line any paint asked
    // for.
    m_parseTarget = std::max(m_parseTarget, line);
    if (!m_parseTimer.isActive()) m_parseTimer.start();
    return 0;
}

bool CTextPane::HasExactState(int line) const {
    return line - 1 < m_parsedUpTo + kParseStep;
}

void CTextPane::ContinueParsing() {
    // Once finished, the repaint redraws rows that were first drawn with state 0.
    if (!m_buffer || m_parseTarget < 0 || m_parsedUpTo >= m_parseTarget) {
        m_parseTimer.stop();
        m_parseTarget = -1;
        viewport()->update();
        return;
    }
    // With a target of 120000 starting from 0, the ticks reach 50000, 100000 and 120000, and the
    // next tick stops the timer.
    const int next = std::min(m_parseTarget, m_parsedUpTo + kParseStep);
    m_buffer->ParseStateOf(next - 1);
    m_parsedUpTo = next;
}

void CTextPane::ViewChanged(CEditView*, const CUpdateContext* context, uint32_t flags, int line) {
    // A full update resets the caret, widest line, parse progress and top line, but keeps the
    // buffer and the subscription.
    if (flags & kUpdateAll) {
        m_caret = m_anchor = {};
        m_widestColumns = 0;
        m_parsedUpTo = 0;
        verticalScrollBar()->setValue(0);
    } else {
        if (context) {
            // The update context moves both positions across the inserted or removed text, and the
            // clamps below keep them inside the new text.
            context->AdjustPosition(m_caret);
            context->AdjustPosition(m_anchor);
        }
        if ((flags & (kUpdateText | kUpdateLineCount)) && line >= 0)
            m_parsedUpTo = std::min(m_parsedUpTo, line);
        m_caret = Clamped(m_caret);
        m_anchor = Clamped(m_anchor);
    }
    if (flags & (kUpdateLineCount | kUpdateAll)) UpdateScrollBars();
    viewport()->update();
}

void CTextPane::ParserChanged() {
    // A different parser makes every stored state meaningless, so parsing starts again from the
    // first line.
    m_parsedUpTo = 0;
    viewport()->update();
}

}  // namespace vl

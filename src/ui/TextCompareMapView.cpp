/*
 * Draws a two-column miniature of a text comparison and turns mouse input on it into caret moves
 * in both panes. BuildBands folds the rows into runs of equal colours, and RenderBackground caches
 * the fill, those runs and the state frame in an image; both are rebuilt only after their stale
 * flags are set. Every paint draws the cached image, then the current-difference outline, the
 * visible-area frame and the caret line on top, and records where it drew them, so OnPanesScrolled
 * and OnCaretMoved can repaint just the old and new places. Layout derives all geometry from the
 * widget size and row count, and HitTest maps a point back to the row that MoveCaretsTo puts in
 * both panes.
 */
#include "ui/TextCompareMapView.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "text/CompareResult.h"
#include "text/SyntaxTextLine.h"
#include "textcompare/TextCompareColors.h"
#include "textcompare/TextCompareCommands.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextCompareView.h"
#include "textcompare/TextMerge.h"
#include "ui/MergeToolBar.h"
#include "ui/TextPaneColors.h"

namespace vl {

namespace {

// Margins of the inner area and the gap between the two columns.
constexpr int kSideMargin = 6;
constexpr int kTopMargin = 4;
constexpr int kColumnGap = 6;

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kYellow(0xFF, 0xFF, 0x00);

// A one-pixel frame drawn just inside the rectangle.
void DrawFrame(QPainter& painter, const QRect& rect, const QColor& color) {
    // Skips empty rectangles, so the null rectangles meaning "none" draw nothing; right() and
    // bottom() are inclusive, which keeps the four strips inside rect.
    if (rect.isEmpty()) return;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), color);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), color);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), color);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), color);
}

}  // namespace

// m_defaultColors is the owned fallback that BandColor uses while no colours are set.
CTextCompareMapView::CTextCompareMapView(QWidget* parent)
    : QWidget(parent), m_defaultColors(std::make_unique<CTextCompareColors>()) {
    // Every paint covers the whole widget with the cached image, so Qt need not erase the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Fixed width taken from sizeHint; the height follows the frame.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

CTextCompareMapView::~CTextCompareMapView() = default;

void CTextCompareMapView::Attach(CTextCompareDoc* document, CTextCompareView* left,
                                 CTextCompareView* right) {
    m_document = document;
    // A null document also drops the panes, whatever was passed for them.
    m_panes[0] = document ? left : nullptr;
    m_panes[1] = document ? right : nullptr;
    OnCompared();
}

void CTextCompareMapView::SetColors(const CTextCompareColors* colors) {
    m_colors = colors;
    m_backgroundStale = true;
    update();
}

void CTextCompareMapView::SetRowHeight(int pixels) {
    // Clamped to at least 1 pixel, so the scale never drops to zero through this value.
    m_rowHeight = std::max(1, pixels);
    m_backgroundStale = true;
    update();
}

// Geometry -----------------------------------------------------------------------------------

int CTextCompareMapView::RowCount() const {
    if (!m_document) return 0;
    // Rows beyond the shorter side are not drawn.
    return std::min(m_document->DisplayedBuffer(0).LineCount(),
                    m_document->DisplayedBuffer(1).LineCount());
}

CTextCompareMapView::Geometry CTextCompareMapView::Layout() const {
    Geometry geometry;
    const QRect inner = rect().adjusted(kSideMargin, kTopMargin, -kSideMargin, -kTopMargin);
    geometry.top = inner.top();
    const int rows = RowCount();
    // At the 42-pixel size hint the inner width is 30, so each column is (30 - 6) / 2 = 12 pixels
    // wide.
    const int width = (inner.width() - kColumnGap) / 2;
    // Returns empty columns and scale 0, which callers test for before drawing or hit-testing.
    if (rows == 0 || width < 1 || inner.height() < 1) return geometry;
    // Rows fit the height but never stand further apart than a pane row: 400 pixels and 50 rows
    // give min(8, 16) = 8; 10 rows give 16, so the columns are only 160 pixels high.
    geometry.scale =
        std::min(static_cast<double>(inner.height()) / rows, static_cast<double>(m_rowHeight));
    const int height = std::max(1, static_cast<int>(std::lround(rows * geometry.scale)));
    geometry.columns[0] = QRect(inner.left(), inner.top(), width, height);
    // The right column is flush with the inner right edge, so an odd leftover pixel falls into the
    // gap.
    geometry.columns[1] = QRect(inner.left() + inner.width() - width, inner.top(), width, height);
    return geometry;
}

double CTextCompareMapView::Scale() const {
    return Layout().scale;
}

QRect CTextCompareMapView::ColumnRect(int side) const {
    // Any side other than 0 gives the right column.
    return Layout().columns[side == 0 ? 0 : 1];
}

int CTextCompareMapView::RowY(int row, double scale) {
    // The tiny epsilon keeps a product such as 2.9999999 from flooring to 2; kTopMargin equals
    // geometry.top because the widget rect starts at 0.
    return kTopMargin + static_cast<int>(std::floor(row * scale + 1e-9));
}

CTextCompareMapView::Hit CTextCompareMapView::HitTest(QPoint point) const {
    Hit hit;
    const Geometry geometry = Layout();
    const int rows = RowCount();
    if (rows == 0 || geometry.scale <= 0) return hit;
    // A point in the margins or the gap leaves pane at -1 but still gets a row from its height.
    if (geometry.columns[0].contains(point))
        hit.pane = 0;
    else if (geometry.columns[1].contains(point))
        hit.pane = 1;
    const double row = std::floor((point.y() - geometry.top) / geometry.scale);
    // Clamping maps points above or below the columns to the first or last row, which keeps a drag
    // past the ends moving the panes; with scale 8, y = 24 gives floor(20 / 8) = 2.
    hit.row = static_cast<int>(std::clamp(row, 0.0, static_cast<double>(rows - 1)));
    return hit;
}

// The bands and the drawn background ---------------------------------------------------------

void CTextCompareMapView::BuildBands() {
    m_bands.clear();
    // m_rows caches the row count for RenderBackground and CurrentDifferenceRect.
    m_bandsStale = false;
    m_rows = RowCount();
    if (m_rows == 0) return;
    const bool trivial = m_document->HighlightIgnored();
    const CSyntaxEditContext& left = m_document->DisplayedBuffer(0);
    const CSyntaxEditContext& right = m_document->DisplayedBuffer(1);
    for (int row = 0; row < m_rows; ++row) {
        const int l = RowColorIndex(left.LineRecord(row)->Flags(), trivial);
        const int r = RowColorIndex(right.LineRecord(row)->Flags(), trivial);
        // Rows with colour pairs (-1,-1), (3,-1), (3,-1), (-1,-1) give the bands {0,-1,-1},
        // {1,3,-1} and {3,-1,-1}.
        if (m_bands.empty() || m_bands.back().left != l || m_bands.back().right != r)
            m_bands.push_back({row, l, r});
    }
}

QColor CTextCompareMapView::BandColor(int index) const {
    const CTextCompareColors& colors = m_colors ? *m_colors : *m_defaultColors;
    if (index >= 0) return ColorFromRef(colors.Color(index));
    // The plain rows follow the palette, as in the panes, unless the user chose a colour.
    const ColorRef identical = colors.Color(kColorIdentical);
    // An identical colour equal to the platform's default window colour counts as not chosen, so
    // the palette's Base colour is used.
    return identical == PlatformColors{}.window ? palette().color(QPalette::Base)
                                                : ColorFromRef(identical);
}

QColor CTextCompareMapView::StateColor() const {
    // With no document the result is unknown, which falls to yellow.
    switch (m_document ? m_document->GetResult() : kResultUnknown) {
        case kResultIdentical:
        case kResultSame:
            return ShadowColor(palette());
        case kResultDifferent:
            return kRed;
        case kResultSimilar:
            return kBlue;
        default:
            return kYellow;
    }
}

void CTextCompareMapView::RenderBackground() {
    m_backgroundStale = false;
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels and tagged with the ratio, so the painter keeps working
    // in logical coordinates and stays sharp on high-DPI screens.
    m_background = QImage(size() * ratio, QImage::Format_RGB32);
    m_background.setDevicePixelRatio(ratio);
    QPainter painter(&m_background);
    // The Window fill covers the margins too, as the opaque paint attribute requires.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const Geometry geometry = Layout();
    // With no rows the image keeps only the fill.
    if (m_rows == 0 || geometry.scale <= 0) return;
    for (int side = 0; side < 2; ++side) {
        const QRect& column = geometry.columns[side];
        // The plain colour goes in first; bands with index -1 are skipped and let it show through.
        painter.fillRect(column, BandColor(-1));
        // Each band at its own scaled place, at least a pixel high, so that a one-row difference
        // in a long file still shows; a run of such bands never pushes the rest down the column.
        for (size_t i = 0; i < m_bands.size(); ++i) {
            const Band& band = m_bands[i];
            const int index = side == 0 ? band.left : band.right;
            if (index < 0) continue;
            const int top = RowY(band.firstRow, geometry.scale);
            // A band ends where the next one starts; the last runs to the column's bottom.
            const int bottom = i + 1 < m_bands.size()
                                   ? RowY(m_bands[i + 1].firstRow, geometry.scale)
                                   : column.top() + column.height();
            painter.fillRect(QRect(column.left(), top, column.width(), std::max(1, bottom - top)),
                             BandColor(index));
        }
        // The frame sits one pixel outside the column.
        DrawFrame(painter, column.adjusted(-1, -1, 1, 1), StateColor());
    }
}

// What the panes show ------------------------------------------------------------------------

QRect CTextCompareMapView::CurrentDifferenceRect() const {
    // Uses m_rows from the last BuildBands, not a fresh count.
    if (!m_document || m_rows == 0) return {};
    const int current = m_document->CurrentDifference();
    if (current < 0 || current >= m_document->DifferenceCount()) return {};
    // Only the left rows of the section place the outline, which spans both columns.
    const CTextDiffSection section = m_document->Context().Sections().GetAt(current);
    const Geometry geometry = Layout();
    const int top = RowY(section.firstLeftRow, geometry.scale) - 1;
    // The outline sits one pixel above and below the rows and is at least 2 pixels high.
    const int bottom = RowY(section.lastLeftRow + 1, geometry.scale) + 1;
    return QRect(QPoint(geometry.columns[0].left() - 2, top),
                 QPoint(geometry.columns[1].right() + 2, std::max(top + 2, bottom)));
}

QRect CTextCompareMapView::VisibleAreaNow() const {
    // Only the left pane's scroll position is drawn.
    if (!m_panes[0] || RowCount() == 0) return {};
    const double scale = Scale();
    const int top = m_panes[0]->TopRow();
    // The last visible row, clamped to the map: top 10, 30 visible rows and 25 rows give min(39,
    // 24) = 24.
    const int bottom = std::min(top + std::max(1, m_panes[0]->VisibleRows()) - 1, RowCount() - 1);
    // A top row past the end of the map gives no frame.
    if (bottom < top) return {};
    const int y0 = static_cast<int>(std::floor(top * scale)) + kTopMargin - 1;
    const int y1 = static_cast<int>(std::floor((bottom + 1) * scale)) + kTopMargin + 1;
    // The frame spans the whole width, margins included, one pixel in from each edge.
    return QRect(QPoint(1, y0), QPoint(width() - 2, std::max(y0 + 1, y1)));
}

int CTextCompareMapView::CaretRowNow() const {
    if (!m_panes[0] || RowCount() == 0) return -1;
    // A caret past the last map row is drawn on the last row.
    return std::min(m_panes[0]->GetCaret().line, RowCount() - 1);
}

QRect CTextCompareMapView::CaretLineRect(int row) const {
    if (row < 0) return {};
    const double scale = Scale();
    // The line sits in the middle of the row's scaled span; at 42 pixels wide it runs from x 6
    // over 42 - 8 - 6 = 28 pixels.
    const int y = static_cast<int>(std::floor(row * scale + scale / 2)) + kTopMargin;
    return QRect(kSideMargin, y, std::max(0, width() - 8 - kSideMargin), 1);
}

void CTextCompareMapView::UpdateFrameOf(const QRect& rect) {
    if (rect.isEmpty()) return;
    // The same four strips DrawFrame fills, so the inside is not repainted.
    update(QRect(rect.left(), rect.top(), rect.width(), 1));
    update(QRect(rect.left(), rect.bottom(), rect.width(), 1));
    update(QRect(rect.left(), rect.top(), 1, rect.height()));
    update(QRect(rect.right(), rect.top(), 1, rect.height()));
}

void CTextCompareMapView::OnPanesScrolled() {
    const QRect now = VisibleAreaNow();
    // m_visibleArea is what the last paint drew; the paint that follows records the new frame.
    if (now == m_visibleArea) return;
    UpdateFrameOf(m_visibleArea);
    UpdateFrameOf(now);
}

void CTextCompareMapView::OnCaretMoved() {
    // m_caretRow is the row last painted, so the old line is erased and the new one drawn.
    if (CaretRowNow() != m_caretRow) {
        update(CaretLineRect(m_caretRow));
        update(CaretLineRect(CaretRowNow()));
    }
    // A new current difference moves the caret: its outline moves with it.
    update(CurrentDifferenceRect().adjusted(-1, -1, 1, 1));
    // Both the new and the last drawn outline are repainted, grown by a pixel.
    update(m_currentDrawn.adjusted(-1, -1, 1, 1));
}

void CTextCompareMapView::OnCompared() {
    m_bandsStale = true;
    m_backgroundStale = true;
    update();
}

// Painting -----------------------------------------------------------------------------------

void CTextCompareMapView::paintEvent(QPaintEvent*) {
    // Bands come first because RenderBackground reads m_bands and m_rows.
    if (m_bandsStale) BuildBands();
    // The size check also catches a change of device pixel ratio without a resize.
    if (m_backgroundStale || m_background.size() != size() * devicePixelRatioF())
        RenderBackground();
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_background);
    // These records are what the partial updates use to erase the old frames.
    m_currentDrawn = CurrentDifferenceRect();
    DrawFrame(painter, m_currentDrawn, kRed);
    m_visibleArea = VisibleAreaNow();
    DrawFrame(painter, m_visibleArea, ShadowColor(palette()));
    // The caret line inverts what lies under it, so that it shows on every band colour.
    m_caretRow = CaretRowNow();
    const QRect caret = CaretLineRect(m_caretRow);
    if (!caret.isEmpty()) {
        // The XOR mode is set last, so only the caret line uses it.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(caret, kYellow);
    }
}

void CTextCompareMapView::resizeEvent(QResizeEvent* event) {
    // No update() is needed: the repaint after a resize rebuilds the image.
    m_backgroundStale = true;
    QWidget::resizeEvent(event);
}

void CTextCompareMapView::changeEvent(QEvent* event) {
    // Palette and style changes alter the Window, Base and shadow colours baked into the image.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        m_backgroundStale = true;
        update();
    }
    QWidget::changeEvent(event);
}

QSize CTextCompareMapView::sizeHint() const {
    // Two 12-pixel columns: 2 * 6 + 6 + 24 = 42 pixels wide.
    return {2 * kSideMargin + kColumnGap + 2 * 12, 200};
}

QSize CTextCompareMapView::minimumSizeHint() const {
    // Two 4-pixel columns: 26 wide and 28 high.
    return {2 * kSideMargin + kColumnGap + 2 * 4, 2 * kTopMargin + 20};
}

// Mouse and the context menu -----------------------------------------------------------------

void CTextCompareMapView::Activate(int pane) {
    // A pane of -1, from the margins or the gap, activates nothing.
    if (pane >= 0 && m_activate) m_activate(pane);
}

void CTextCompareMapView::MoveCaretsTo(int row, int pane, bool selectRow) {
    // The pane under the point decides the shared scroll position; otherwise the left one, then
    // the right.
    CTextCompareView* active = pane >= 0 && m_panes[pane] ? m_panes[pane] : m_panes[0];
    if (!active) active = m_panes[1];
    if (!m_document || !active) return;
    // A one-row difference at the row: the panes scroll to it as to a new current difference.
    CTextDiffSection at;
    at.firstLeftRow = at.lastLeftRow = row;
    // A negative top means no scrolling is needed.
    const int top = ScrollTopForSection(at, active->TopRow(), active->VisibleRows());
    for (int side = 0; side < 2; ++side) {
        CTextCompareView* view = m_panes[side];
        const CSyntaxEditContext& rows = m_document->DisplayedBuffer(side);
        if (!view || rows.LineCount() == 0) continue;
        // Clamped to each side's own row count.
        const int r = std::min(row, rows.LineCount() - 1);
        const TextPosition start{0, r};
        // The selection ends at the start of the next row, or at the end of the row when it is the
        // last one.
        const TextPosition end = r + 1 < rows.LineCount()
                                     ? TextPosition{0, r + 1}
                                     : TextPosition{rows.LineRecord(r)->Length(), r};
        view->SetCaret(start);
        view->SetSelection(start, selectRow ? end : start);
        if (top >= 0) view->ScrollToRow(top);
    }
    OnPanesScrolled();
    OnCaretMoved();
}

void CTextCompareMapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The press grabs the mouse, so that a drag past the map's ends still moves the panes.
    const Hit hit = HitTest(event->position().toPoint());
    // A row exists only while a document with rows is attached.
    if (hit.row < 0) return;
    Activate(hit.pane);
    MoveCaretsTo(hit.row, hit.pane, false);
}

void CTextCompareMapView::mouseMoveEvent(QMouseEvent* event) {
    // The panes move only while the left button is held.
    if (!(event->buttons() & Qt::LeftButton)) return;
    const Hit hit = HitTest(event->position().toPoint());
    if (hit.row < 0) return;
    Activate(hit.pane);
    MoveCaretsTo(hit.row, hit.pane, false);
}

void CTextCompareMapView::SendToPane(int side, int command) {
    // The command goes to that pane alone.
    if (m_panes[side]) CCommandRouter({m_panes[side]}).Execute(command);
}

void CTextCompareMapView::GoToHere(QPoint point) {
    const Hit hit = HitTest(point);
    if (hit.row < 0) return;
    Activate(hit.pane);
    MoveCaretsTo(hit.row, hit.pane, true);
}

void CTextCompareMapView::GoToDifference(QPoint point) {
    const Hit hit = HitTest(point);
    if (hit.row < 0) return;
    Activate(hit.pane);
    MoveCaretsTo(hit.row, hit.pane, false);
    // HitTest gives a row only when a document is attached, so the document is there by this
    // point.
    m_document->ClearCurrentDifference();
    // From the caret the next difference is the first that starts at or after the row.
    if (hit.pane >= 0 && m_panes[hit.pane])
        CCommandRouter({m_panes[hit.pane], m_document}).Execute(kCommandNextDifference);
    OnPanesScrolled();
    OnCaretMoved();
}

std::unique_ptr<QMenu> CTextCompareMapView::MakeContextMenu(QPoint point) {
    // Without a parent: the caller owns the menu alone.
    auto menu = std::make_unique<QMenu>();
    const Hit hit = HitTest(point);
    QAction* here =
        menu->addAction(hit.row >= 0 ? tr("Go To Line %1").arg(hit.row + 1) : tr("Go To &Here"),
                        this, [this, point] { GoToHere(point); });
    here->setEnabled(hit.row >= 0);
    QAction* difference =
        menu->addAction(tr("Go To &Difference"), this, [this, point] { GoToDifference(point); });
    difference->setEnabled(hit.row >= 0 && m_document &&
                           m_document->GetResult() == kResultDifferent);
    menu->addSeparator();
    const struct {
        const char* text;
        int command;
    } paneCommands[] = {{"&Go To...", kCommandPaneGoTo}, {"&Find...", kCommandPaneFind}};
    for (const auto& entry : paneCommands) {
        const int command = entry.command;
        QAction* action =
            menu->addAction(tr(entry.text), this, [this, command] { SendToPane(0, command); });
        CCommandState state;
        state.enabled = false;
        // Both pane commands go to the left pane; without it they stay disabled.
        if (m_panes[0]) state = CCommandRouter({m_panes[0]}).Update(command);
        action->setEnabled(state.enabled);
    }
    return menu;
}

void CTextCompareMapView::contextMenuEvent(QContextMenuEvent* event) {
    // Without a document there is no menu.
    if (!m_document) return;
    std::unique_ptr<QMenu> menu = MakeContextMenu(event->pos());
    // exec blocks until the menu closes; the unique_ptr then destroys it.
    menu->exec(event->globalPos());
}

}  // namespace vl

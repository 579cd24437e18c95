#pragma once
// The map bar of a text comparison: both sides of the whole comparison scaled to the bar's
// height, one column per side, with the current difference outlined, a frame whose colour tells
// the comparison's state, the rows the panes show and the caret row. Clicking or dragging moves
// both panes there; its context menu goes to a line or to the next difference from a row.
//
//     CTextCompareMapView map;
//     map.Attach(&document, &leftPane, &rightPane);
//     map.SetRowHeight(leftPane.RowHeight());
//     map.SetActivatePane([&](int side) { frame.ActivatePane(side); });
//     ... panes scrolled: map.OnPanesScrolled(); caret moved: map.OnCaretMoved();
//     ... compared, filtered, colours changed: map.OnCompared();
//
// The map keeps no comparison state of its own: the bands are a cache of the rows' colours,
// built again only after OnCompared, never row by row on every paint.

#include <QImage>
#include <QMenu>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace vl {

class CTextCompareColors;
class CTextCompareDoc;
class CTextCompareView;

class CTextCompareMapView : public QWidget {
    Q_OBJECT

public:
    using ActivatePane = std::function<void(int side)>;

    explicit CTextCompareMapView(QWidget* parent = nullptr);
    ~CTextCompareMapView() override;

    // The document and its panes (not owned); null detaches.
    void Attach(CTextCompareDoc* document, CTextCompareView* left, CTextCompareView* right);
    // The comparison colours (not owned); null takes the built-in ones.
    void SetColors(const CTextCompareColors* colors);
    // The panes' row height in pixels: rows are never drawn further apart than that.
    void SetRowHeight(int pixels);
    // Called to make a pane the active one when the user points at its column.
    void SetActivatePane(ActivatePane activate) { m_activate = std::move(activate); }

    // A pane scrolled: the visible-area rectangle follows.
    void OnPanesScrolled();
    // The left pane's caret moved: the caret line follows.
    void OnCaretMoved();
    // The rows' colours may have changed: a comparison, a display filter, the trivial
    // highlighting or the colours themselves. Also redraws the current difference.
    void OnCompared();

    // What lies under a point of the map: the pane (0 left, 1 right, -1 none) and the row
    // (-1 while there are no rows).
    struct Hit {
        int pane = -1;
        int row = -1;
    };
    Hit HitTest(QPoint point) const;
    // The rows the map draws: the smaller of the two sides' row counts.
    int RowCount() const;
    // Pixels per row.
    double Scale() const;
    // A side's column; empty while nothing is attached.
    QRect ColumnRect(int side) const;
    // The context menu for a point, as the right button opens it.
    std::unique_ptr<QMenu> MakeContextMenu(QPoint point);

    // Moves both carets to the row under the point with that row selected, activating the pane
    // under it ("Go To Here").
    void GoToHere(QPoint point);
    // Moves both carets to the row under the point, and from there to the next difference in
    // the pane under it ("Go To Difference").
    void GoToDifference(QPoint point);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // A run of consecutive rows with the same pair of colours (indexes of the comparison
    // colours, -1 for the plain background).
    struct Band {
        int firstRow = 0;
        int left = -1;
        int right = -1;
    };

    struct Geometry {
        QRect columns[2];
        int top = 0;
        double scale = 0;
    };
    Geometry Layout() const;
    static int RowY(int row, double scale);
    void BuildBands();
    // The fill, the bands and the state's frame, drawn again only when they change.
    void RenderBackground();
    QColor BandColor(int index) const;
    QColor StateColor() const;
    QRect CurrentDifferenceRect() const;
    // The visible-area rectangle the panes stand for now; null when there is none.
    QRect VisibleAreaNow() const;
    int CaretRowNow() const;
    QRect CaretLineRect(int row) const;
    // Repaints only where a rectangle's one-pixel frame lies.
    void UpdateFrameOf(const QRect& rect);

    // Puts both carets on the row, scrolling as a new current difference does.
    void MoveCaretsTo(int row, int pane, bool selectRow);
    void Activate(int pane);
    void SendToPane(int side, int command);

    CTextCompareDoc* m_document = nullptr;
    CTextCompareView* m_panes[2] = {nullptr, nullptr};
    const CTextCompareColors* m_colors = nullptr;
    std::unique_ptr<CTextCompareColors> m_defaultColors;
    ActivatePane m_activate;
    int m_rowHeight = 16;

    std::vector<Band> m_bands;
    int m_rows = 0;
    bool m_bandsStale = true;
    QImage m_background;
    bool m_backgroundStale = true;

    // What the last paint drew, so that a move repaints only the old and the new place.
    QRect m_visibleArea;   // null when none
    QRect m_currentDrawn;  // the current difference's outline; null when none
    int m_caretRow = -1;
};

}  // namespace vl

#pragma once
// The merging bar between two panes: a column of copy buttons on each edge, level with the rows
// they copy. This base keeps the buttons, draws them with their hover and press frames, shows
// their tool tips and offers "M&erging Tool Bar" in its context menu; a subclass says which
// buttons there are and what a click does.
//
// Buttons are built lazily: scrolling, recomparing and resizing only mark them stale, and they
// are built again before the next paint or mouse use.

#include <QImage>
#include <QMenu>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace vl {

// The button-shadow colour of the bars' lines and frames: the palette's own on a light window;
// on a dark one that is nearly the window's colour, so a grey between text and window is taken.
QColor ShadowColor(const QPalette& palette);

class CMergeToolBar : public QWidget {
    Q_OBJECT

public:
    struct MergeButton {
        QRect rect;
        int column = 0;  // 0 the left column, 1 the right one
        int data = 0;    // what the button copies, for the subclass
    };

    explicit CMergeToolBar(QWidget* parent = nullptr);
    ~CMergeToolBar() override;

    // The panes' row height in pixels.
    void SetRowHeight(int pixels);
    int RowHeight() const { return m_rowHeight; }
    int ButtonWidth() const { return m_buttonWidth; }
    // Called by "M&erging Tool Bar" in the context menu, to hide or show the bar.
    void SetToggleHandler(std::function<void()> toggle) { m_toggle = std::move(toggle); }

    // The buttons are built again before they are next used.
    void InvalidateButtons();
    // The buttons, built first when stale.
    const std::vector<MergeButton>& Buttons();
    // The index of the button under the point; -1 when none.
    int ButtonAt(QPoint point);
    std::unique_ptr<QMenu> MakeContextMenu();

    // The strip of 6 x 6 button images (0: copy to the right, 1: copy to the left) in the
    // colour, for the device pixel ratio; magenta pixels are transparent.
    static QImage ButtonImages(const QColor& color, qreal ratio);
    static constexpr int kImageSize = 6;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    virtual void BuildButtons(std::vector<MergeButton>& buttons) = 0;
    virtual void OnButtonClicked(const MergeButton& button, Qt::KeyboardModifiers modifiers) = 0;
    virtual QString ToolTipFor(const MergeButton& button) const = 0;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void SetHovered(int index);
    void DrawButton(QPainter& painter, const MergeButton& button, bool hovered);

    std::vector<MergeButton> m_buttons;
    int m_buttonWidth = 12;
    int m_rowHeight = 16;
    QPoint m_hoverPoint{-1, -1};
    int m_hovered = -1;
    bool m_pressed = false;
    bool m_rebuild = true;
    std::function<void()> m_toggle;
    QImage m_images;  // drawn again when the palette or the pixel ratio changes
};

}  // namespace vl

/*
 * Implements the merging bar's shared behaviour. Buttons come from the subclass through
 * BuildButtons only when Buttons() finds them stale, and painting, hit testing, tool tips and
 * clicks all read them through that path. The arrow images are made into a two-image strip cached
 * in m_images and remade when the palette, style or pixel ratio changes. The mouse handlers share
 * m_hoverPoint, m_hovered and m_pressed: a press marks a button, moves update the hover, and a
 * release over a button calls OnButtonClicked and marks the buttons stale.
 */
#include "ui/MergeToolBar.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QToolTip>

namespace vl {

namespace {

// The strip is filled with this colour, drawn on, and then every pixel still of this colour is
// cleared.
const QRgb kTransparentKey = qRgb(0xFF, 0x00, 0xFF);

}  // namespace

QColor ShadowColor(const QPalette& palette) {
    const QColor window = palette.color(QPalette::Window);
    if (window.lightnessF() > 0.5) return palette.color(QPalette::Dark);
    const QColor text = palette.color(QPalette::WindowText);
    // Averages text and window channel by channel; white text on a window of 0.2 grey gives 0.6
    // grey, which stays visible against the window.
    return QColor::fromRgbF((text.redF() + window.redF()) / 2,
                            (text.greenF() + window.greenF()) / 2,
                            (text.blueF() + window.blueF()) / 2);
}

CMergeToolBar::CMergeToolBar(QWidget* parent) : QWidget(parent) {
    // Tracking delivers moves without a pressed button, which the hover frame needs.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

CMergeToolBar::~CMergeToolBar() = default;

void CMergeToolBar::SetRowHeight(int pixels) {
    m_rowHeight = std::max(1, pixels);
    InvalidateButtons();
}

void CMergeToolBar::InvalidateButtons() {
    m_rebuild = true;
    update();
}

const std::vector<CMergeToolBar::MergeButton>& CMergeToolBar::Buttons() {
    // The flag is cleared before BuildButtons and before ButtonAt below, which calls Buttons()
    // again; with the flag already false, that call returns the list instead of rebuilding. The
    // old hover index may name another button, so it is recomputed, but only while the pointer is
    // inside (x >= 0).
    if (m_rebuild) {
        m_rebuild = false;
        m_buttons.clear();
        m_hovered = -1;
        BuildButtons(m_buttons);
        if (m_hoverPoint.x() >= 0) m_hovered = ButtonAt(m_hoverPoint);
    }
    return m_buttons;
}

int CMergeToolBar::ButtonAt(QPoint point) {
    const std::vector<MergeButton>& buttons = Buttons();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].rect.contains(point)) return static_cast<int>(i);
    return -1;
}

QImage CMergeToolBar::ButtonImages(const QColor& color, qreal ratio) {
    // Physical size of one image: ratio 1 gives 6, 1.5 gives 9, 2 gives 12; the strip holds two
    // images side by side.
    const int size = qRound(kImageSize * ratio);
    QImage strip(2 * size, size, QImage::Format_RGB32);
    strip.fill(kTransparentKey);
    if (size <= kImageSize) {
        // Pixel by pixel at the image's own size, where a drawn triangle would come out ragged.
        static const char* const kRightArrow[kImageSize] = {".X....", ".XX...", ".XXX..",
                                                            ".XXX..", ".XX...", ".X...."};
        for (int y = 0; y < kImageSize && y < size; ++y)
            for (int x = 0; x < kImageSize && x < size; ++x)
                if (kRightArrow[y][x] == 'X') {
                    strip.setPixelColor(x, y, color);
                    // Mirrors x within the strip: with size 6, column 1 lands at 10, so the second
                    // half holds the arrow pointing the other way.
                    strip.setPixelColor(2 * size - 1 - x, y, color);
                }
    } else {
        QPainter painter(&strip);
        // Without antialiasing: a blended edge would be neither the colour nor the transparent key.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // Scaling lets the polygons use 6-unit coordinates; the second triangle is the first
        // mirrored about x = 12, the strip's width in those units.
        painter.scale(static_cast<qreal>(size) / kImageSize, static_cast<qreal>(size) / kImageSize);
        painter.drawPolygon(QPolygonF({QPointF(1, 0), QPointF(4, 3), QPointF(1, 6)}));
        painter.drawPolygon(
            QPolygonF({QPointF(12 - 1, 0), QPointF(12 - 4, 3), QPointF(12 - 1, 6)}));
    }
    // The key is compared on RGB only, ignoring alpha, and matching pixels become 0, fully
    // transparent.
    QImage images = strip.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < images.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(images.scanLine(y));
        for (int x = 0; x < images.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (kTransparentKey & 0xFFFFFF)) line[x] = 0;
    }
    images.setDevicePixelRatio(ratio);
    return images;
}

// Drawing ------------------------------------------------------------------------------------

void CMergeToolBar::DrawButton(QPainter& painter, const MergeButton& button, bool hovered) {
    const QRect& rect = button.rect;
    const QColor shadow = ShadowColor(palette());
    const bool pressed = hovered && m_pressed;
    // A lifted image sinks back while pressed.
    const int lift = pressed ? 0 : 1;
    // Centres the 6 x 6 image in the rect, moved up and left by the lift; an unpressed 12 x 16
    // rect at (0, 32) places it at (2, 36).
    const QPoint at(rect.left() + (rect.width() - kImageSize) / 2 - lift,
                    rect.top() + (rect.height() - kImageSize) / 2 - lift);
    const int size = m_images.height();
    // The source uses the strip's physical height, so at ratio 2 the second image starts at x =
    // 12.
    const QRect source(button.column == 0 ? 0 : size, 0, size, size);
    painter.drawImage(QRect(at, QSize(kImageSize, kImageSize)), m_images, source);
    if (hovered) {
        const QColor light = palette().color(QPalette::Light);
        const QColor topLeft = pressed ? shadow : light;
        const QColor bottomRight = pressed ? light : shadow;
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
    }
    painter.fillRect(QRect(0, rect.top() - 1, width(), 1), shadow);
    painter.fillRect(QRect(0, rect.bottom() + 1, width(), 1), shadow);
}

void CMergeToolBar::paintEvent(QPaintEvent*) {
    const std::vector<MergeButton>& buttons = Buttons();
    // Buttons() runs first so a stale list is rebuilt before drawing. The images are remade after
    // changeEvent dropped them, or when the pixel ratio changed, as on moving to another screen.
    if (m_images.isNull() || !qFuzzyCompare(m_images.devicePixelRatio(), devicePixelRatioF()))
        m_images = ButtonImages(palette().color(QPalette::ButtonText), devicePixelRatioF());
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    for (size_t i = 0; i < buttons.size(); ++i)
        DrawButton(painter, buttons[i], static_cast<int>(i) == m_hovered);
}

void CMergeToolBar::resizeEvent(QResizeEvent* event) {
    InvalidateButtons();
    QWidget::resizeEvent(event);
}

void CMergeToolBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        m_images = QImage();
        update();
    }
    QWidget::changeEvent(event);
}

QSize CMergeToolBar::sizeHint() const {
    return {2 * m_buttonWidth + 4, 200};
}

QSize CMergeToolBar::minimumSizeHint() const {
    return {2 * m_buttonWidth + 4, 20};
}

// Mouse, tool tips and the menu --------------------------------------------------------------

void CMergeToolBar::SetHovered(int index) {
    if (index == m_hovered) return;
    m_hovered = index;
    update();
}

void CMergeToolBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Pressing only marks the button; the release chooses it.
    m_hoverPoint = event->position().toPoint();
    m_pressed = true;
    SetHovered(ButtonAt(m_hoverPoint));
    update();
}

void CMergeToolBar::mouseMoveEvent(QMouseEvent* event) {
    m_hoverPoint = event->position().toPoint();
    SetHovered(ButtonAt(m_hoverPoint));
}

void CMergeToolBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    update();
    // The click goes to the button under the release point, which may differ from the pressed one;
    // releasing away from all buttons only clears the press.
    const int index = ButtonAt(event->position().toPoint());
    if (index < 0) return;
    // A copy of the button: the click recompares, which rebuilds the list.
    const MergeButton button = m_buttons[static_cast<size_t>(index)];
    OnButtonClicked(button, event->modifiers());
    InvalidateButtons();
}

void CMergeToolBar::leaveEvent(QEvent* event) {
    // (-1, -1) tells Buttons() not to recompute the hover after a rebuild.
    m_hoverPoint = {-1, -1};
    SetHovered(-1);
    QWidget::leaveEvent(event);
}

bool CMergeToolBar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = ButtonAt(help->pos());
        if (index < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            const MergeButton& button = m_buttons[static_cast<size_t>(index)];
            // ButtonAt has just rebuilt m_buttons, so the index is valid. Passing the rect makes
            // Qt hide the tip once the pointer leaves that button.
            QToolTip::showText(help->globalPos(), ToolTipFor(button), this, button.rect);
        }
        return true;
    }
    return QWidget::event(event);
}

std::unique_ptr<QMenu> CMergeToolBar::MakeContextMenu() {
    // Without a parent: the caller owns the menu alone.
    auto menu = std::make_unique<QMenu>();
    QAction* toggle = menu->addAction(tr("M&erging Tool Bar"), this, [this] {
        if (m_toggle) m_toggle();
    });
    toggle->setCheckable(true);
    toggle->setChecked(isVisible());
    return menu;
}

void CMergeToolBar::contextMenuEvent(QContextMenuEvent* event) {
    // The temporary menu lives until the end of this statement: exec blocks until the menu closes,
    // and then the unique_ptr deletes it.
    MakeContextMenu()->exec(event->globalPos());
}

}  // namespace vl

/*
 * Maps request kinds and command ids to icons, looking each one up in the desktop theme by name
 * and falling back to a Qt style standard icon. The program icon is painted into pixmaps of
 * several sizes and used only when the theme has no icon of the program's own name. KindName gives
 * the label that goes with each kind.
 */
#include "ui/Icons.h"

#include <QApplication>
#include <QPainter>
#include <QPolygonF>
#include <QStyle>

#include "framework/CommandIds.h"
#include "framework/CompareParams.h"
#include "textcompare/TextCompareCommands.h"

namespace vl {

namespace {

// The fallback icon is built on every call, even when the theme has the named icon.
QIcon Themed(const char* name, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(QString::fromLatin1(name),
                            QApplication::style()->standardIcon(fallback));
}

}  // namespace

QIcon KindIcon(int kind) {
    switch (kind) {
        case CCompareParams::kFolder: return Themed("folder", QStyle::SP_DirIcon);
        case CCompareParams::kBinary: return Themed("application-octet-stream", QStyle::SP_DriveHDIcon);
        // Any kind other than folder or binary, text included, gets the text icon and the text
        // name.
        default: return Themed("text-x-generic", QStyle::SP_FileIcon);
    }
}

QString KindName(int kind) {
    switch (kind) {
        case CCompareParams::kFolder: return QStringLiteral("Folder comparison");
        case CCompareParams::kBinary: return QStringLiteral("Binary comparison");
        default: return QStringLiteral("Text comparison");
    }
}

QIcon CommandIcon(int id) {
    switch (id) {
        case kCommandNewTextFile: return Themed("document-new", QStyle::SP_FileIcon);
        case kCommandOpenFile: return Themed("document-open", QStyle::SP_DialogOpenButton);
        case kCommandFileSave: return Themed("document-save", QStyle::SP_DialogSaveButton);
        case kCommandCompareFiles: return KindIcon(CCompareParams::kText);
        case kCommandCompareFolders: return KindIcon(CCompareParams::kFolder);
        case kCommandStartPage: return Themed("go-home", QStyle::SP_DirHomeIcon);
        case kCommandRecompare: return Themed("view-refresh", QStyle::SP_BrowserReload);
        case kCommandPreviousDifference: return Themed("go-up", QStyle::SP_ArrowUp);
        case kCommandNextDifference: return Themed("go-down", QStyle::SP_ArrowDown);
        case kCommandCopyToLeft: return Themed("go-previous", QStyle::SP_ArrowLeft);
        case kCommandCopyToRight: return Themed("go-next", QStyle::SP_ArrowRight);
        // Commands without an icon get a null QIcon, which callers can test with isNull().
        default: return {};
    }
}

namespace {

// The program's icon as share/icons/.../varnaloft.svg draws it, painted here so that the
// program needs no SVG support of its own: two pages, their differing lines marked, an arrow.
QPixmap PaintApplicationIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawing uses a 64-unit square scaled to the pixmap. At size 16 one unit is a quarter pixel,
    // so a 24-unit page is 6 pixels wide.
    painter.scale(size / 64.0, size / 64.0);
    const QColor frame(0x3b, 0x5b, 0x7a), line(0x7a, 0x87, 0x94);
    // The pages sit at x 4 and x 36, each 24 wide and 52 tall, leaving an 8-unit gap between them,
    // from 28 to 36, where the arrow is drawn from 27 to 35.
    for (const int x : {4, 36}) {
        painter.setPen(QPen(frame, 2));
        painter.setBrush(QColor(0xf6, 0xf8, 0xfa));
        painter.drawRoundedRect(QRectF(x, 6, 24, 52), 3, 3);
        painter.setPen(QPen(line, 3, Qt::SolidLine, Qt::RoundCap));
        for (const auto& [y, length] : {std::pair{15, 14}, {22, 11}, {36, 12}, {43, 14}})
            painter.drawLine(QPointF(x + 5, y), QPointF(x + 5 + length, y));
    }
    // One coloured band crosses each page at y 26 to 32, between its second line (y 22) and third
    // line (y 36).
    painter.fillRect(QRectF(6, 26, 20, 6), QColor(0xf4, 0xb9, 0x42));
    painter.fillRect(QRectF(38, 26, 20, 6), QColor(0x5f, 0xb3, 0x5f));
    painter.setPen(QPen(QColor(0xc2, 0x41, 0x0c), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPointF(27, 29), QPointF(35, 29));
    painter.drawPolyline(QPolygonF({QPointF(31, 25), QPointF(35, 29), QPointF(31, 33)}));
    return pixmap;
}

}  // namespace

QIcon ApplicationIcon() {
    QIcon own;
    // QIcon picks the nearest of these seven pixmaps for each size it is asked for.
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) own.addPixmap(PaintApplicationIcon(size));
    return QIcon::fromTheme(QStringLiteral("varnaloft"), own);
}

}  // namespace vl

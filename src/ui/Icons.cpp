#include "ui/Icons.h"

#include <QApplication>
#include <QStyle>

#include "framework/CommandIds.h"
#include "framework/CompareParams.h"
#include "textcompare/TextCompareCommands.h"

namespace vl {

namespace {

QIcon Themed(const char* name, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(QString::fromLatin1(name),
                            QApplication::style()->standardIcon(fallback));
}

}  // namespace

QIcon KindIcon(int kind) {
    switch (kind) {
        case CCompareParams::kFolder: return Themed("folder", QStyle::SP_DirIcon);
        case CCompareParams::kBinary: return Themed("application-octet-stream", QStyle::SP_DriveHDIcon);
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
        default: return {};
    }
}

QIcon ApplicationIcon() {
    QIcon own(QStringLiteral(":/varnaloft/varnaloft.svg"));
    return QIcon::fromTheme(QStringLiteral("varnaloft"), own);
}

}  // namespace vl

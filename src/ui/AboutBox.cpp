/*
 * Shows a modal About box over the parent, with the application icon at 64 pixels, the program
 * name with kProgramVersion, and a one-line description.
 */
#include "ui/AboutBox.h"

#include <QMessageBox>

#include "ui/Icons.h"

namespace vl {

void ShowAboutBox(QWidget* parent) {
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("About Varnaloft"));
    box.setIconPixmap(ApplicationIcon().pixmap(64, 64));
    box.setText(QStringLiteral("<h3>Varnaloft %1</h3>").arg(kProgramVersion));
    box.setInformativeText(QStringLiteral(
        "Compares text files, binary files and folders, and merges their differences."));
    box.exec();
}

}  // namespace vl

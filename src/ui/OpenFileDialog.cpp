/*
 * Shows Qt's file dialog with an extra row for the kind and read-only choices, and returns the
 * selected paths together with those two choices. The added widgets are children of the stack-held
 * dialog and are read after exec returns, before the dialog is destroyed.
 */
#include "ui/OpenFileDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

#include "ui/QtText.h"

namespace vl {

OpenFileChoice RunOpenFileDialog(QWidget* parent, const std::string& filter) {
    QFileDialog dialog(parent, QStringLiteral("Open File"));
    // Only Qt's own dialog has a Qt layout that the extra row can join.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(ToQtFilters(filter));
    // Qt's own dialog lays itself out on a grid: the two choices join it as a last row.
    auto* kind = new QComboBox(&dialog);
    kind->addItems({QStringLiteral("Automatic"), QStringLiteral("Text"), QStringLiteral("Binary")});
    auto* readOnly = new QCheckBox(QStringLiteral("Open as &read-only"), &dialog);
    auto* label = new QLabel(QStringLiteral("Open &as:"), &dialog);
    label->setBuddy(kind);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(kind, row, 1);
        grid->addWidget(readOnly, row, 2);
    }
    OpenFileChoice choice;
    // On cancel the choice keeps its defaults: no paths, automatic, not read-only.
    if (dialog.exec() != QDialog::Accepted) return choice;
    for (const QString& file : dialog.selectedFiles()) choice.paths.push_back(FromQ(file));
    choice.kindHint = kind->currentIndex();
    choice.readOnly = readOnly->isChecked();
    return choice;
}

}  // namespace vl

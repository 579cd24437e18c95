/*
 * Builds one row of a two-sided file dialog: a label, an editable combo box filled with the recent
 * paths, and a Browse button, placed in columns 0, 1 and 2 of the grid row numbered by side. The
 * caller gets back the combo box to read the chosen path from.
 */
#include "ui/FilePathRow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "framework/UIServices.h"
#include "platform/SettingsRecentList.h"
#include "ui/QtText.h"

namespace vl {

QComboBox* AddFilePathRow(QGridLayout& grid, int side, const CSettingsRecentList& recent,
                          CUIServices& ui, QWidget* parent) {
    // Both arrays are indexed by side, so side must be 0 or 1. The two Browse texts mark different
    // letters, so both rows in one dialog keep their own shortcut.
    const char* labels[2] = {"&Left file:", "&Right file:"};
    const char* browse[2] = {"&Browse...", "Br&owse..."};
    auto* paths = new QComboBox(parent);
    paths->setEditable(true);
    paths->setInsertPolicy(QComboBox::NoInsert);
    paths->setMinimumContentsLength(48);
    paths->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (size_t i = 0; i < recent.Size(); ++i)
        paths->addItem(ToQ(recent[i]));
    auto* label = new QLabel(QString::fromLatin1(labels[side]), parent);
    label->setBuddy(paths);
    auto* button = new QPushButton(QString::fromLatin1(browse[side]), parent);
    QObject::connect(button, &QPushButton::clicked, paths, [paths, &ui] {
        FileDialogRequest request;
        request.filter = "All Files (*.*)|*.*||";
        request.initialPath = FromQ(paths->currentText().trimmed());
        const std::vector<std::string> chosen = ui.OpenFileDialog(request);
        if (!chosen.empty()) paths->setEditText(ToQ(chosen.front()));
    });
    grid.addWidget(label, side, 0);
    grid.addWidget(paths, side, 1);
    grid.addWidget(button, side, 2);
    return paths;
}

}  // namespace vl

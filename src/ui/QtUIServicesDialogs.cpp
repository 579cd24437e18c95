// The UI services' small dialogs of their own: a choice from a list (line endings, encodings)
// and a file's properties.

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "ui/QtText.h"
#include "ui/QtUIServices.h"

namespace vl {

bool CQtUIServices::ChooseFromList(ListChoiceRequest& request) {
    QDialog dialog(DialogParent());
    dialog.setObjectName(QStringLiteral("ListChoice"));
    dialog.setWindowTitle(ToQ(request.title));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    for (const std::string& entry : request.entries) list->addItem(ToQ(entry));
    list->setCurrentRow(request.chosen >= 0 ? request.chosen : 0);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) return false;
    request.chosen = list->currentRow();
    return true;
}

void CQtUIServices::ShowFileProperties(const FilePropertiesRequest& request) {
    QDialog dialog(DialogParent());
    dialog.setObjectName(QStringLiteral("FileProperties"));
    const QString name = QFileInfo(ToQ(request.path)).fileName();
    dialog.setWindowTitle(name.isEmpty() ? QStringLiteral("Properties")
                                         : name + QStringLiteral(" Properties"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    for (const auto& [label, value] : request.rows) {
        auto* text = new QLabel(ToQ(value), &dialog);
        // Paths and owners are copied from here as often as they are read.
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        text->setWordWrap(true);
        form->addRow(ToQ(label) + QLatin1Char(':'), text);
    }
    layout->addLayout(form);
    // Wide enough that a time or an ordinary path stays on one line.
    dialog.setMinimumWidth(dialog.fontMetrics().averageCharWidth() * 60);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
}

}  // namespace vl

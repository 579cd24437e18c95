/*
 * Shows the command line help text in a modal dialog with a read-only, unwrapped, fixed-font text
 * box and a Close button. exec blocks until the dialog closes, and the dialog on the stack deletes
 * its child widgets.
 */
#include "ui/HelpDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/CommandLineHelp.h"

namespace vl {

void ShowCommandLineHelp(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("CommandLineHelp"));
    dialog.setWindowTitle(QStringLiteral("Command Line Help"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QPlainTextEdit(QString::fromUtf8(CommandLineHelpText()), &dialog);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The help is laid out in columns for a terminal: it keeps them in a fixed font.
    const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    text->setFont(font);
    const QFontMetrics metrics(font);
    // Minimum room for 96 characters by 30 lines of the fixed font: 8-pixel characters and
    // 16-pixel lines give 768 by 480.
    text->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('x')) * 96,
                         metrics.lineSpacing() * 30);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
}

}  // namespace vl

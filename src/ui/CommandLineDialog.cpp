#include "ui/CommandLineDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/CompareDocument.h"
#include "framework/ShellScript.h"
#include "framework/UIServices.h"
#include "ui/QtText.h"

namespace vl {

CCommandLineDialog::CCommandLineDialog(const CCompareDocument& document, CUIServices& ui,
                                       QWidget* parent)
    : QDialog(parent), m_document(document), m_ui(ui), m_text(new QPlainTextEdit(this)),
      m_fullPath(new QCheckBox(QStringLiteral("&Full Path"), this)),
      m_abbreviated(new QCheckBox(QStringLiteral("&Abbreviated"), this)) {
    setWindowTitle(QStringLiteral("Command Line"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("C&ommand line scripts for the active comparison:"), this);
    label->setBuddy(m_text);
    layout->addWidget(label);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setMinimumSize(520, 90);
    layout->addWidget(m_text, 1);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(m_fullPath);
    boxes->addWidget(m_abbreviated);
    boxes->addStretch(1);
    layout->addLayout(boxes);
    m_fullPath->setChecked(false);
    m_abbreviated->setChecked(true);
    connect(m_fullPath, &QCheckBox::toggled, this, [this] { Rebuild(); });
    connect(m_abbreviated, &QCheckBox::toggled, this, [this] { Rebuild(); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* copy = buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    QPushButton* save = buttons->addButton(QStringLiteral("&Save..."), QDialogButtonBox::ActionRole);
    connect(copy, &QPushButton::clicked, this, [this] { Copy(); });
    connect(save, &QPushButton::clicked, this, [this] { Save(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    Rebuild();
}

void CCommandLineDialog::Rebuild() {
    m_text->setPlainText(
        ToQ(m_document.CommandLine(m_fullPath->isChecked(), m_abbreviated->isChecked())));
}

QString CCommandLineDialog::Text() const {
    return m_text->toPlainText();
}

void CCommandLineDialog::Copy() {
    m_ui.SetClipboardText(FromQ(Text()));
}

bool CCommandLineDialog::Save() {
    FileDialogRequest request;
    request.filter = kShellScriptFilter;
    request.defaultExtension = kShellScriptExtension;
    const std::string path = m_ui.SaveFileDialog(request);
    if (path.empty()) return false;
    if (!WriteShellScript(path, FromQ(Text()))) {
        m_ui.MessageBox(FormatMessage(kCannotCreateFileMessage, path), kOk, kIconError);
        return false;
    }
    return true;
}

void RunCommandLineDialog(QWidget* parent, const CCompareDocument& document, CUIServices& ui) {
    CCommandLineDialog dialog(document, ui, parent);
    dialog.exec();
}

}  // namespace vl

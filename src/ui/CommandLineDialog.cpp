/*
 * Qt window around CCommandLineDlg, which builds the command line text and does the copying and
 * saving. The two check boxes start from the logic's settings; each toggle pushes both settings
 * back into the logic and shows its new text in a read-only fixed-font box. Copy and Save go
 * straight to the logic, so the text they use is the logic's, not the box's.
 */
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
#include "ui/QtText.h"

namespace vl {

// The dialog's texts and what its boxes and buttons do are the framework's; this is its window.
CCommandLineDialog::CCommandLineDialog(const CCompareDocument& document, CUIServices&,
                                       QWidget* parent)
    : QDialog(parent), m_logic(document), m_text(new QPlainTextEdit(this)),
      m_fullPath(new QCheckBox(ToQ(CCommandLineDlg::kFullPathLabel), this)),
      m_abbreviated(new QCheckBox(ToQ(CCommandLineDlg::kAbbreviatedLabel), this)) {
    setWindowTitle(ToQ(CCommandLineDlg::kTitle));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(ToQ(CCommandLineDlg::kPrompt), this);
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
    // The boxes are set before their toggled signals are connected, so no rebuild runs on a
    // half-built dialog; the constructor's final Rebuild shows the first text.
    m_fullPath->setChecked(m_logic.FullPath());
    m_abbreviated->setChecked(m_logic.Abbreviated());
    connect(m_fullPath, &QCheckBox::toggled, this, [this] { Rebuild(); });
    connect(m_abbreviated, &QCheckBox::toggled, this, [this] { Rebuild(); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* copy =
        buttons->addButton(ToQ(CCommandLineDlg::kCopyLabel), QDialogButtonBox::ActionRole);
    QPushButton* save =
        buttons->addButton(ToQ(CCommandLineDlg::kSaveLabel), QDialogButtonBox::ActionRole);
    connect(copy, &QPushButton::clicked, this, [this] { Copy(); });
    connect(save, &QPushButton::clicked, this, [this] { Save(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    Rebuild();
}

void CCommandLineDialog::Rebuild() {
    // Both settings are pushed each time, whichever box changed, so the logic always matches both
    // boxes.
    m_logic.SetFullPath(m_fullPath->isChecked());
    m_logic.SetAbbreviated(m_abbreviated->isChecked());
    m_text->setPlainText(ToQ(m_logic.Text()));
}

QString CCommandLineDialog::Text() const {
    return m_text->toPlainText();
}

void CCommandLineDialog::Copy() {
    m_logic.Copy();
}

bool CCommandLineDialog::Save() {
    return m_logic.Save();
}

void RunCommandLineDialog(QWidget* parent, const CCompareDocument& document, CUIServices& ui) {
    // Modal: exec returns once the dialog is closed with Close or Escape, and the dialog is
    // destroyed when the function returns.
    CCommandLineDialog dialog(document, ui, parent);
    dialog.exec();
}

}  // namespace vl

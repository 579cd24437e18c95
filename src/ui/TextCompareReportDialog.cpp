/*
 * Wraps the report logic in a Qt dialog. The constructor copies the logic's saved values into the
 * controls. Each action button first copies the controls back with TakeValues, then runs the
 * logic's preview, save or copy. The process window is built from this dialog before the logic,
 * which is given it, and the members' declaration order keeps that sequence. The dialog stays open
 * after each action until Close.
 */
#include "ui/TextCompareReportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/QtText.h"

namespace vl {

CTextCompareReportDialog::CTextCompareReportDialog(CTextComparer& comparer,
                                                   const CTextCompareDoc& document, CUIServices& ui,
                                                   QWidget* parent)
    : QDialog(parent),
      m_window(this),
      m_logic(comparer, document, ui, m_window),
      m_title(new QComboBox(this)),
      m_include(new QComboBox(this)),
      m_lineNumbers(new QCheckBox(QStringLiteral("I&nclude line numbers"), this)),
      m_syntax(new QCheckBox(QStringLiteral("S&yntax highlighting"), this)),
      m_inline(new QCheckBox(QStringLiteral("&Highlight inline differences"), this)) {
    setWindowTitle(QString::fromUtf8(kReportDialogTitle));
    // Editable so a title of one's own can be typed. NoInsert keeps typed text out of the list, so
    // the items stay those the logic offers.
    m_title->setEditable(true);
    m_title->setInsertPolicy(QComboBox::NoInsert);
    m_title->setMinimumContentsLength(40);
    m_title->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (const std::string& title : m_logic.TitleChoices())
        m_title->addItem(ToQ(title));
    // Set after the items, so the saved title shows even when it matches none of them.
    m_title->setEditText(ToQ(m_logic.values.title));
    for (const char* choice : CTextCompareReportDlg::IncludeChoices())
        m_include->addItem(QString::fromUtf8(choice));
    // The include choice is stored as an index into IncludeChoices, so the items must stay in that
    // order.
    m_include->setCurrentIndex(m_logic.values.includeLines);
    m_lineNumbers->setChecked(m_logic.values.lineNumbers);
    m_syntax->setChecked(m_logic.values.syntaxHighlighting);
    m_inline->setChecked(m_logic.values.inlineDifferences);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Title:"), m_title);
    form->addRow(QStringLiteral("&Include:"), m_include);
    for (QCheckBox* box : {m_lineNumbers, m_syntax, m_inline})
        form->addRow(box);

    auto* buttons = new QDialogButtonBox(this);
    // Each action button calls a member function through the pointer and ignores its result.
    // Auto-default is off, so Enter goes to Save, made the default below, rather than to whichever
    // button last had the focus.
    const auto add = [&](const char* text, bool (CTextCompareReportDialog::*run)()) {
        QPushButton* button =
            buttons->addButton(QString::fromUtf8(text), QDialogButtonBox::ActionRole);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, run] { (this->*run)(); });
        return button;
    };
    add("&Preview", &CTextCompareReportDialog::Preview);
    add("&Save...", &CTextCompareReportDialog::Save)->setDefault(true);
    add("&Copy", &CTextCompareReportDialog::Copy);
    // Close has the reject role, so the box's rejected signal closes the dialog through reject, as
    // Escape does.
    QPushButton* close = buttons->addButton(QStringLiteral("C&lose"), QDialogButtonBox::RejectRole);
    close->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CTextCompareReportDialog::TakeValues() {
    CTextCompareReportSettings& values = m_logic.values;
    // For an editable box this is the typed text, whether or not it is one of the items.
    values.title = FromQ(m_title->currentText());
    values.includeLines = m_include->currentIndex();
    values.lineNumbers = m_lineNumbers->isChecked();
    values.syntaxHighlighting = m_syntax->isChecked();
    values.inlineDifferences = m_inline->isChecked();
}

bool CTextCompareReportDialog::Preview() {
    TakeValues();
    return m_logic.OnPreview();
}

bool CTextCompareReportDialog::Save() {
    TakeValues();
    return m_logic.OnSave();
}

bool CTextCompareReportDialog::Copy() {
    TakeValues();
    return m_logic.OnCopy();
}

void ShowTextCompareReportDialog(QWidget* parent, const CTextCompareDoc& document,
                                 CTextComparer& comparer, CUIServices& ui) {
    CTextCompareReportDialog dialog(comparer, document, ui, parent);
    // Modal; the buttons have done their work before Close ends exec, so there is nothing to
    // return.
    dialog.exec();
}

}  // namespace vl

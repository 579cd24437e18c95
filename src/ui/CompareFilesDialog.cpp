/*
 * Shows the Compare Files dialog, reads its choice and turns it into a compare request. The boxes
 * start from the options' default methods word through ChoiceFromMethods; Choice reads the trimmed
 * paths and the boxes back, and BuildCompareFilesRequest maps them to method bits on a text
 * request, or to a binary request. UpdateEnabled keeps the text boxes greyed while binary is
 * checked, and the leading and trailing boxes greyed under whitespace differences.
 */
#include "ui/CompareFilesDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/BinaryCompareParams.h"
#include "app/VarnaloftApp.h"
#include "framework/UIServices.h"
#include "text/TextFunctions.h"
#include "textcompare/TextCompareOptions.h"
#include "textcompare/TextCompareParams.h"
#include "textcompare/TextMethods.h"
#include "ui/FilePathRow.h"
#include "ui/QtText.h"

namespace vl {

CompareFilesChoice ChoiceFromMethods(uint32_t methods) {
    CompareFilesChoice choice;
    // Each flag is true when its bit is set; bits outside these seven are ignored, and binary
    // stays false since the methods word carries no binary setting.
    choice.whitespaceDifferences = methods & kTextIgnoreSpaceDifferences;
    choice.leadingWhitespace = methods & kTextIgnoreLeadingSpace;
    choice.trailingWhitespace = methods & kTextIgnoreTrailingSpace;
    choice.blankLines = methods & kTextIgnoreBlankLines;
    choice.ignoreCase = methods & kTextIgnoreCase;
    choice.comments = methods & kTextIgnoreComments;
    choice.lineEndings = methods & kTextIgnoreLineEndings;
    return choice;
}

std::unique_ptr<CCompareParams> BuildCompareFilesRequest(const CompareFilesChoice& choice) {
    std::unique_ptr<CCompareParams> request;
    // The check box wins without a file test; otherwise short-circuiting tests the left file first
    // and the right only when the left is not binary. A binary request keeps no method bits at
    // all.
    const bool binary = choice.binary || DetectFileKind(choice.paths[0]) == FileKind::Binary ||
                        DetectFileKind(choice.paths[1]) == FileKind::Binary;
    if (binary) {
        request = std::make_unique<CBinaryCompareParams>();
    } else {
        uint32_t methods = 0;
        // Whitespace differences take in the leading and trailing whitespace.
        if (choice.whitespaceDifferences) methods |= kTextIgnoreSpaceDifferences;
        else {
            if (choice.leadingWhitespace) methods |= kTextIgnoreLeadingSpace;
            if (choice.trailingWhitespace) methods |= kTextIgnoreTrailingSpace;
        }
        if (choice.blankLines) methods |= kTextIgnoreBlankLines;
        if (choice.ignoreCase) methods |= kTextIgnoreCase;
        if (choice.comments) methods |= kTextIgnoreComments;
        if (choice.lineEndings) methods |= kTextIgnoreLineEndings;
        request = std::make_unique<CTextCompareParams>(methods);
    }
    // Paths are copied as given, empty ones included, for text and binary requests alike.
    for (int side = 0; side < 2; ++side) request->sides[side].path = choice.paths[side];
    return request;
}

CCompareFilesDialog::CCompareFilesDialog(CTextCompareOptions& options, CUIServices& ui,
                                         QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Compare Files"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int side = 0; side < 2; ++side)
        m_paths[side] = AddFilePathRow(*grid, side, options.recentFiles[side], ui, this);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    auto* methods = new QGroupBox(QStringLiteral("Text comparison"), this);
    auto* boxes = new QGridLayout(methods);
    m_whitespaceDifferences = new QCheckBox(QStringLiteral("Ignore &whitespace differences"), this);
    m_leading = new QCheckBox(QStringLiteral("Ignore l&eading whitespace"), this);
    m_trailing = new QCheckBox(QStringLiteral("Ignore &trailing whitespace"), this);
    m_blankLines = new QCheckBox(QStringLiteral("Ignore bla&nk lines"), this);
    m_case = new QCheckBox(QStringLiteral("Ignore &case"), this);
    m_comments = new QCheckBox(QStringLiteral("Ignore co&mments"), this);
    m_lineEndings = new QCheckBox(QStringLiteral("Ignore line en&dings"), this);
    boxes->addWidget(m_whitespaceDifferences, 0, 0);
    boxes->addWidget(m_leading, 1, 0);
    boxes->addWidget(m_trailing, 2, 0);
    boxes->addWidget(m_blankLines, 3, 0);
    boxes->addWidget(m_case, 0, 1);
    boxes->addWidget(m_comments, 1, 1);
    boxes->addWidget(m_lineEndings, 2, 1);
    layout->addWidget(methods);
    m_binary = new QCheckBox(QStringLiteral("Compare as b&inary"), this);
    layout->addWidget(m_binary);

    // Only the seven text boxes take the defaults; binary starts unchecked whatever the options
    // hold.
    const CompareFilesChoice initial = ChoiceFromMethods(options.defaultMethods);
    m_whitespaceDifferences->setChecked(initial.whitespaceDifferences);
    m_leading->setChecked(initial.leadingWhitespace);
    m_trailing->setChecked(initial.trailingWhitespace);
    m_blankLines->setChecked(initial.blankLines);
    m_case->setChecked(initial.ignoreCase);
    m_comments->setChecked(initial.comments);
    m_lineEndings->setChecked(initial.lineEndings);
    // Only these two boxes change what is enabled; the call after the loop sets the starting state
    // once.
    for (QCheckBox* box : {m_whitespaceDifferences, m_binary})
        connect(box, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    UpdateEnabled();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    m_paths[0]->setFocus();
}

void CCompareFilesDialog::UpdateEnabled() {
    // Disabled boxes keep their checked state and Choice still reads them; they are ignored only
    // because binary or whitespace differences takes precedence when the request is built.
    const bool text = !m_binary->isChecked();
    for (QCheckBox* box : {m_whitespaceDifferences, m_blankLines, m_case, m_comments, m_lineEndings})
        box->setEnabled(text);
    // Whitespace differences already take in the leading and trailing whitespace.
    m_leading->setEnabled(text && !m_whitespaceDifferences->isChecked());
    m_trailing->setEnabled(text && !m_whitespaceDifferences->isChecked());
}

CompareFilesChoice CCompareFilesDialog::Choice() const {
    CompareFilesChoice choice;
    for (int side = 0; side < 2; ++side)
        choice.paths[side] = FromQ(m_paths[side]->currentText().trimmed());
    choice.whitespaceDifferences = m_whitespaceDifferences->isChecked();
    choice.leadingWhitespace = m_leading->isChecked();
    choice.trailingWhitespace = m_trailing->isChecked();
    choice.blankLines = m_blankLines->isChecked();
    choice.ignoreCase = m_case->isChecked();
    choice.comments = m_comments->isChecked();
    choice.lineEndings = m_lineEndings->isChecked();
    choice.binary = m_binary->isChecked();
    return choice;
}

std::unique_ptr<CCompareParams> RunCompareFilesDialog(QWidget* parent, CVarnaloftApp& app,
                                                      CUIServices& ui,
                                                      const std::string& firstPath) {
    CCompareFilesDialog dialog(app.TextOptions(), ui, parent);
    // Given a first path, the left box is filled and focus moves to the right box, overriding the
    // constructor's focus on the left.
    if (!firstPath.empty()) {
        dialog.PathBox(0)->setEditText(ToQ(firstPath));
        dialog.PathBox(1)->setFocus();
    }
    // Cancel or Escape returns null; only an accepted dialog builds a request, and that is when
    // the file-kind test runs.
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return BuildCompareFilesRequest(dialog.Choice());
}

}  // namespace vl

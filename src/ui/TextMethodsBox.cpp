/*
 * Builds the methods page from a method word: ten check boxes in two columns of five, and an
 * editable combo box filled with the recent patterns. Checks() reads the boxes back into a
 * TextMethodChecks through the same pointer table used to fill them, so the box order and the
 * field order must match. Accept passes those checks and the combo's current text to
 * AcceptMethodsPage. Each toggle re-runs UpdateEnabled, which asks EnabledMethodBoxes which
 * dependent boxes and whether the pattern can be used.
 */
#include "ui/TextMethodsBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/SettingsRecentList.h"
#include "ui/QtText.h"

namespace vl {

namespace {

// The labels, in the same order as the fields in Fields(); "&" marks each box's mnemonic letter.
constexpr const char* kMethodNames[10] = {"Ignore &all whitespace",
                                          "Ignore &whitespace differences",
                                          "Ignore &leading whitespace",
                                          "Ignore &trailing whitespace",
                                          "Ignore tab e&xpansion",
                                          "Ignore &blank lines",
                                          "Ignore &case",
                                          "Ignore co&mments",
                                          "Ignore line &endings",
                                          "Ignore lines matching the &regular expression:"};

// The fields of the check record, in the order of the boxes.
std::array<bool*, 10> Fields(TextMethodChecks& checks) {
    // Pointers into the record the caller passed, so they are valid only while that record lives.
    return {&checks.allWhitespace,     &checks.whitespaceDifferences,
            &checks.leadingWhitespace, &checks.trailingWhitespace,
            &checks.tabExpansion,      &checks.blankLines,
            &checks.ignoreCase,        &checks.comments,
            &checks.lineEndings,       &checks.regExp};
}

}  // namespace

CTextMethodsBox::CTextMethodsBox(uint32_t methods, const std::string& pattern,
                                 const CSettingsRecentList& recentPatterns, QWidget* parent)
    : QWidget(parent), m_pattern(new QComboBox(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    TextMethodChecks checks = ChecksFromMethods(methods);
    const auto fields = Fields(checks);
    for (int i = 0; i < 10; ++i) {
        m_boxes[i] = new QCheckBox(QString::fromUtf8(kMethodNames[i]), this);
        m_boxes[i]->setChecked(*fields[i]);
        // The first five boxes fill column 0 and the rest column 1: box 3 lands at row 3, column
        // 0, and box 7 at row 2, column 1.
        grid->addWidget(m_boxes[i], i < 5 ? i : i - 5, i < 5 ? 0 : 1);
        // Connected after setChecked, so the initial states trigger nothing; the UpdateEnabled at
        // the end of the constructor sets the first enabling.
        connect(m_boxes[i], &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    }
    layout->addLayout(grid);
    m_pattern->setEditable(true);
    // A typed pattern never becomes a list item here; the recent list grows only through Accept.
    m_pattern->setInsertPolicy(QComboBox::NoInsert);
    for (size_t i = 0; i < recentPatterns.Size(); ++i)
        m_pattern->addItem(ToQ(recentPatterns[i]));
    // Set after the items, so the edit shows the given pattern even when it is not among the
    // recent ones.
    m_pattern->setCurrentText(ToQ(pattern));
    layout->addWidget(m_pattern);
    UpdateEnabled();
}

QLineEdit* CTextMethodsBox::PatternEdit() const {
    return m_pattern->lineEdit();
}

TextMethodChecks CTextMethodsBox::Checks() const {
    TextMethodChecks checks;
    // The pointers aim at this local record, which is filled through them and then returned by
    // value.
    const auto fields = Fields(checks);
    for (int i = 0; i < 10; ++i)
        *fields[i] = m_boxes[i]->isChecked();
    return checks;
}

TextMethodsChoice CTextMethodsBox::Accept(const std::string& previousPattern,
                                          CSettingsRecentList* recentPatterns) const {
    return AcceptMethodsPage(Checks(), FromQ(m_pattern->currentText()), previousPattern,
                             recentPatterns);
}

// Only boxes 1 to 4 and the pattern box change state here; the others stay enabled. A greyed box
// keeps its check, and Checks() still reports it.
void CTextMethodsBox::UpdateEnabled() {
    const TextMethodEnables enables = EnabledMethodBoxes(Checks());
    m_boxes[1]->setEnabled(enables.whitespaceDifferences);
    m_boxes[2]->setEnabled(enables.leadingWhitespace);
    m_boxes[3]->setEnabled(enables.trailingWhitespace);
    m_boxes[4]->setEnabled(enables.tabExpansion);
    m_pattern->setEnabled(enables.pattern);
}

}  // namespace vl

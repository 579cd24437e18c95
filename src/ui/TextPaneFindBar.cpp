/*
 * A find bar widget: an editable combo box whose drop-down holds recent searches, match case and
 * whole word boxes, and previous, next and close buttons. The buttons, Enter in the field, F3 and
 * Shift+F3 all go through Request, which records the text in the recent list, refills the
 * drop-down and emits findRequested. Close hides the bar and emits closed. The recent list is
 * either one shared through SetRecentList or the bar's own, and FillRecent reloads the drop-down
 * from it while keeping the text being typed.
 */
#include "ui/TextPaneFindBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>

namespace vl {

namespace {

// Uses the theme's icon when the platform has one by that name, else shows the text as the label;
// the tip is set either way.
QToolButton* MakeButton(QWidget* parent, const char* iconName, const QString& text,
                        const QString& tip) {
    auto* button = new QToolButton(parent);
    const QIcon icon = QIcon::fromTheme(QString::fromLatin1(iconName));
    if (icon.isNull())
        button->setText(text);
    else
        button->setIcon(icon);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

CTextPaneFindBar::CTextPaneFindBar(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    m_text = new QComboBox(this);
    m_text->setEditable(true);
    // NoInsert: Enter does not add the typed text to the drop-down by itself; entries come only
    // from the recent list through FillRecent.
    m_text->setInsertPolicy(QComboBox::NoInsert);
    m_text->setMinimumContentsLength(20);
    m_text->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FillRecent();
    // No entry is current at the start, so the field opens empty rather than showing a recent
    // search.
    m_text->setCurrentIndex(-1);
    m_matchCase = new QCheckBox(tr("Match &case"), this);
    m_wholeWord = new QCheckBox(tr("&Whole word"), this);
    QToolButton* previous =
        MakeButton(this, "go-up", tr("Previous"), tr("Find previous (Shift+F3)"));
    QToolButton* next = MakeButton(this, "go-down", tr("Next"), tr("Find next (F3)"));
    QToolButton* close = MakeButton(this, "window-close", tr("Close"), tr("Close (Esc)"));
    layout->addWidget(m_text, 1);
    layout->addWidget(previous);
    layout->addWidget(next);
    layout->addWidget(m_matchCase);
    layout->addWidget(m_wholeWord);
    layout->addWidget(close);
    connect(previous, &QToolButton::clicked, this, [this] { Request(true); });
    connect(next, &QToolButton::clicked, this, [this] { Request(false); });
    connect(close, &QToolButton::clicked, this, &CTextPaneFindBar::Close);
    // The text field takes Enter itself: ask it rather than wait for the key to reach the bar.
    connect(m_text->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { Request(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier); });
    // Escape, F3 and Shift+F3 act while the focus is anywhere in the bar, the combo box's field
    // included.
    AddShortcut(QKeySequence(Qt::Key_Escape), [this] { Close(); });
    AddShortcut(QKeySequence(Qt::Key_F3), [this] { Request(false); });
    AddShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { Request(true); });
    hide();
}

void CTextPaneFindBar::AddShortcut(const QKeySequence& keys, const std::function<void()>& action) {
    auto* shortcut = new QShortcut(keys, this);
    // Scoped to the bar and its children, so these keys pressed in the pane do not reach these
    // shortcuts.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, action);
}

void CTextPaneFindBar::Close() {
    hide();
    // Emitted after hiding, so a receiver sees the bar already gone.
    emit closed();
}

void CTextPaneFindBar::keyPressEvent(QKeyEvent* event) {
    // An accepted key event is not passed on to the parent widget.
    event->accept();
}

void CTextPaneFindBar::SetText(const QString& text) {
    m_text->setEditText(text);
}

QString CTextPaneFindBar::Text() const {
    return m_text->currentText();
}

void CTextPaneFindBar::SetMatchCase(bool on) {
    m_matchCase->setChecked(on);
}

void CTextPaneFindBar::SetWholeWord(bool on) {
    m_wholeWord->setChecked(on);
}

void CTextPaneFindBar::SetRecentList(CSettingsRecentList* list) {
    m_recent = list;
    FillRecent();
}

void CTextPaneFindBar::FillRecent() {
    // Clearing the combo box also clears its edit text, so the typed text is saved first and put
    // back after the entries are added.
    const QString typed = m_text->currentText();
    m_text->clear();
    for (const std::string& entry : Recent().Entries())
        m_text->addItem(QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size())));
    m_text->setEditText(typed);
}

void CTextPaneFindBar::FocusText() {
    // Another pane may have searched since this bar was last open.
    FillRecent();
    m_text->setFocus();
    m_text->lineEdit()->selectAll();
}

void CTextPaneFindBar::Request(bool backwards) {
    const QString text = Text();
    // An empty field searches nothing and adds nothing to the recent list.
    if (text.isEmpty()) return;
    // Added before the refill, so the drop-down lists this search; the field keeps the text
    // because FillRecent restores it.
    Recent().Add(text.toStdString());
    FillRecent();
    emit findRequested(text, m_matchCase->isChecked(), m_wholeWord->isChecked(), backwards);
}

}  // namespace vl

/*
 * Builds the status bar: a stretching message label on the left, and on the right a progress bar
 * followed by caret, encoding and line-ending labels, all hidden at the start. As a progress
 * callback, Begin shows the bar, SetRange and SetPos drive it and End hides it again, so Busy
 * holds between Begin and End. ShowFields either fills and shows the three labels or clears and
 * hides them.
 */
#include "ui/StatusBarEx.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include "ui/QtText.h"

namespace vl {

CStatusBarEx::CStatusBarEx(QWidget* parent)
    : QStatusBar(parent), m_text(new QLabel(kIdleText, this)), m_progress(new QProgressBar(this)),
      m_caret(new QLabel(this)), m_encoding(new QLabel(this)), m_lineEndings(new QLabel(this)) {
    // Stretch factor 1 gives the message label all the free width.
    addWidget(m_text, 1);
    m_progress->setMaximumWidth(240);
    m_progress->setTextVisible(false);
    addPermanentWidget(m_progress);
    // Hidden until Begin.
    m_progress->hide();
    for (QLabel* field : {m_caret, m_encoding, m_lineEndings}) {
        field->setAlignment(Qt::AlignCenter);
        field->setContentsMargins(6, 0, 6, 0);
        addPermanentWidget(field);
        field->hide();
    }
    // Wide enough for large line numbers, so that moving the caret does not shift the fields;
    // the text starts at the left, where the eye finds it as it changes.
    m_caret->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The width is measured on the widest text expected, plus 12 for the 6-pixel contents margins
    // on each side.
    m_caret->setMinimumWidth(m_caret->fontMetrics().horizontalAdvance(
                                 QStringLiteral("Ln 9999999, Col 999")) +
                             12);
}

void CStatusBarEx::ShowFields(const StatusFields* fields) {
    if (!fields) {
        for (QLabel* field : {m_caret, m_encoding, m_lineEndings}) {
            field->hide();
            // Clearing as well as hiding makes the text getters return empty while the fields are
            // hidden.
            field->clear();
        }
        return;
    }
    m_caret->setText(QStringLiteral("Ln %1, Col %2").arg(fields->line).arg(fields->column));
    m_encoding->setText(ToQ(fields->encoding));
    m_lineEndings->setText(ToQ(fields->lineEndings));
    for (QLabel* field : {m_caret, m_encoding, m_lineEndings}) field->show();
}

QString CStatusBarEx::CaretText() const {
    return m_caret->text();
}

QString CStatusBarEx::EncodingText() const {
    return m_encoding->text();
}

QString CStatusBarEx::LineEndingText() const {
    return m_lineEndings->text();
}

void CStatusBarEx::Begin() {
    // reset drops the value left over from the previous run before the bar shows again.
    m_progress->reset();
    m_progress->show();
}

void CStatusBarEx::End() {
    m_progress->hide();
    // The idle text replaces whatever SetText last wrote.
    m_text->setText(kIdleText);
}

void CStatusBarEx::SetRange(int32_t low, int32_t high) {
    // std::max keeps the range from inverting: SetRange(10, 5) becomes 10..10.
    m_progress->setRange(low, std::max(low, high));
    m_progress->setValue(low);
}

void CStatusBarEx::SetPos(int32_t position) {
    m_progress->setValue(position);
    // Work on this thread keeps the bar moving by letting it paint.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CStatusBarEx::SetText(const std::string& text) {
    m_text->setText(ToQ(text));
}

bool CStatusBarEx::Busy() const {
    // isHidden rather than isVisible, so the bar counts as busy even while the window itself is
    // hidden.
    return !m_progress->isHidden();
}

QString CStatusBarEx::Text() const {
    return m_text->text();
}

}  // namespace vl

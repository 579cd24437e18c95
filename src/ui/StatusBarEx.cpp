#include "ui/StatusBarEx.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include "ui/QtText.h"

namespace vl {

CStatusBarEx::CStatusBarEx(QWidget* parent)
    : QStatusBar(parent), m_text(new QLabel(kIdleText, this)), m_progress(new QProgressBar(this)) {
    addWidget(m_text, 1);
    m_progress->setMaximumWidth(240);
    m_progress->setTextVisible(false);
    addPermanentWidget(m_progress);
    m_progress->hide();
}

void CStatusBarEx::Begin() {
    m_progress->reset();
    m_progress->show();
}

void CStatusBarEx::End() {
    m_progress->hide();
    m_text->setText(kIdleText);
}

void CStatusBarEx::SetRange(int32_t low, int32_t high) {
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
    return !m_progress->isHidden();
}

QString CStatusBarEx::Text() const {
    return m_text->text();
}

}  // namespace vl

/*
 * Puts the framework's processing window on a modal Qt dialog: the framework drives it through
 * ShowControls, the Set methods and Close, while Cancel, the close button and Escape all turn into
 * OnCloseRequest on the job's dialog. The m_closing flag separates the two ways out: only after
 * Close does a close event go through; a user's close is refused and becomes a request to stop.
 * Without a dialog, a user's close is simply refused.
 */
#include "ui/ProcessWindow.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/QtText.h"

namespace vl {

CQtProcessWindow::CQtProcessWindow(CProcessDialog& dialog, QWidget* parent)
    : CQtProcessWindow(parent) {
    // Set after the delegated constructor has built the controls, which leaves m_dialog null for
    // the shared window.
    m_dialog = &dialog;
}

CQtProcessWindow::CQtProcessWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_dialog(nullptr), m_text(new QLabel(this)), m_progress(new QProgressBar(this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this)) {
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    m_text->setMinimumWidth(320);
    layout->addWidget(m_text);
    layout->addWidget(m_progress);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_dialog) m_dialog->OnCloseRequest();
    });
}

void CQtProcessWindow::ShowControls(int style) {
    // Cleared at each showing, so a window shown again after Close refuses user closes once more.
    m_closing = false;
    m_progress->setVisible(style & (CProcessDialog::kStyleProgress | CProcessDialog::kStyleAnimation));
    // The animation is a busy bar: a range of nothing makes Qt's bar move by itself.
    if (!(style & CProcessDialog::kStyleProgress)) m_progress->setRange(0, 0);
    m_cancel->setVisible(style & CProcessDialog::kStyleCancel);
    adjustSize();
    show();
}

void CQtProcessWindow::SetTitle(const std::string& title) {
    setWindowTitle(ToQ(title));
}

void CQtProcessWindow::SetText(const std::string& text) {
    m_text->setText(ToQ(text));
}

void CQtProcessWindow::SetRange(int32_t low, int32_t high) {
    // A high below the low is raised to it, e.g. (10, 5) becomes the range 10 to 10, keeping the
    // range ordered.
    m_progress->setRange(low, std::max(low, high));
}

void CQtProcessWindow::SetPos(int32_t position) {
    m_progress->setValue(position);
}

void CQtProcessWindow::EnableCancel(bool enabled) {
    m_cancel->setEnabled(enabled);
}

void CQtProcessWindow::Close() {
    m_closing = true;
    hide();
}

void CQtProcessWindow::closeEvent(QCloseEvent* event) {
    // The window goes only when the job has ended; before that, closing asks it to stop.
    if (m_closing) {
        event->accept();
        return;
    }
    // Refused so the window stays until the job calls Close.
    event->ignore();
    if (m_dialog) m_dialog->OnCloseRequest();
}

void CQtProcessWindow::reject() {
    // Escape is the same as closing.
    if (!m_closing && m_dialog) m_dialog->OnCloseRequest();
}

int RunProcessDialog(CProcessDialog& dialog, QWidget* parent) {
    CQtProcessWindow window(dialog, parent);
    // The window lives on this stack frame for the whole of DoModal, which drives it and returns
    // the job's result.
    return dialog.DoModal(window);
}

}  // namespace vl

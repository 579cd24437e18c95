/*
 * Builds the bar as one row (modified mark, path field taking the spare width, recent menu button,
 * browse button, read-only switch) and turns what the user does there into calls of onLoad,
 * onBrowse and onReadOnly, each skipped while it is unset. The Set methods only change what is
 * shown: SetReadOnly does not call onReadOnly back, and choosing a recent file first shows its
 * path, then loads it.
 */
#include "ui/PathBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

#include "ui/QtText.h"

namespace vl {

CPathBar::CPathBar(QWidget* parent)
    : QWidget(parent), m_path(new QLineEdit(this)), m_browse(new QToolButton(this)),
      m_recent(new QToolButton(this)), m_readOnly(new QToolButton(this)),
      m_modified(new QLabel(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    // Sized for the asterisk plus a small margin, so the row keeps its layout whether the mark is
    // shown or empty.
    m_modified->setFixedWidth(m_modified->fontMetrics().horizontalAdvance(QLatin1Char('*')) + 6);
    m_modified->setAlignment(Qt::AlignCenter);
    m_modified->setToolTip(tr("Modified"));
    m_path->setPlaceholderText(tr("(no file)"));
    m_path->setToolTip(tr("Type a path and press Enter to compare that file"));
    m_browse->setText(QStringLiteral("\u2026"));
    m_browse->setToolTip(tr("Browse for a file"));
    m_recent->setArrowType(Qt::DownArrow);
    m_recent->setToolTip(tr("Recent files of this side"));
    m_recent->setPopupMode(QToolButton::InstantPopup);
    m_recent->setMenu(new QMenu(m_recent));
    m_readOnly->setText(tr("Read-only"));
    m_readOnly->setCheckable(true);
    m_readOnly->setToolTip(tr("Protect this side from edits"));
    m_readOnly->setAutoRaise(true);
    layout->addWidget(m_modified);
    layout->addWidget(m_path, 1);
    layout->addWidget(m_recent);
    layout->addWidget(m_browse);
    layout->addWidget(m_readOnly);
    connect(m_path, &QLineEdit::returnPressed, this, [this] {
        // Path() trims the typed text, so leading or trailing spaces never reach onLoad.
        if (onLoad) onLoad(Path());
    });
    connect(m_browse, &QToolButton::clicked, this, [this] {
        if (onBrowse) onBrowse();
    });
    connect(m_readOnly, &QToolButton::toggled, this, [this](bool on) {
        if (onReadOnly) onReadOnly(on);
    });
    // Starts with an empty menu, which leaves the recent button disabled until the window hands
    // over paths.
    SetRecent({});
}

void CPathBar::SetPath(const std::string& path) {
    m_path->setText(ToQ(path));
    // Shows the start of a long path rather than its end; the tooltip holds the whole of it.
    m_path->setCursorPosition(0);
    m_path->setToolTip(ToQ(path));
}

std::string CPathBar::Path() const {
    return m_path->text().trimmed().toStdString();
}

void CPathBar::SetRecent(const std::vector<std::string>& paths) {
    QMenu* menu = m_recent->menu();
    menu->clear();
    for (const std::string& path : paths) {
        // Each action captures its own copy of the path, so it stays valid after the vector passed
        // in is gone.
        menu->addAction(ToQ(path), this, [this, path] {
            SetPath(path);
            if (onLoad) onLoad(path);
        });
    }
    m_recent->setEnabled(!paths.empty());
}

void CPathBar::SetReadOnly(bool readOnly) {
    // Blocks toggled while setting, so showing a document's state is not reported through
    // onReadOnly as though the user had switched it.
    const QSignalBlocker quiet(m_readOnly);
    m_readOnly->setChecked(readOnly);
}

void CPathBar::SetModified(bool modified) {
    m_modified->setText(modified ? QStringLiteral("*") : QString());
}

}  // namespace vl

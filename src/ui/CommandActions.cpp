/*
 * Turns command table entries into QActions owned by the window, keyed by command id, and sends
 * every trigger to the one execute handler. The id is kept both in m_actions and as a property on
 * the action, so UpdateMenu can map any menu entry back to its command and ask the update handler
 * for its enabled and checked state. AddTable must run before AddToMenu or Action can find a
 * command, and menus hold these same action objects rather than copies.
 */
#include "ui/CommandActions.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "ui/Icons.h"
#include "ui/QtText.h"
#include "ui/WindowCommands.h"

namespace vl {

namespace {

constexpr const char* kIdProperty = "commandId";

}  // namespace

CCommandActions::CCommandActions(QWidget& window, Execute execute, Update update)
    : QObject(&window), m_window(window), m_execute(std::move(execute)),
      m_update(std::move(update)) {}

void CCommandActions::AddTable(std::span<const CommandText> table) {
    for (const CommandText& entry : table) {
        // A command already made keeps its first table's text and shortcut; later tables with the
        // same id are skipped, so an id never gets two actions.
        if (m_actions.contains(entry.id)) continue;
        auto* action = new QAction(ToQ(MenuLabel(entry.menuText)), &m_window);
        action->setProperty(kIdProperty, entry.id);
        const std::string shortcut = MenuShortcut(entry.menuText);
        QList<QKeySequence> keys;
        if (!shortcut.empty()) keys << QKeySequence(ToQ(shortcut));
        if (const char* alternative = AlternativeShortcut(entry.id))
            keys << QKeySequence(QString::fromLatin1(alternative));
        action->setShortcuts(keys);
        action->setStatusTip(QString::fromUtf8(entry.description));
        // The tool tip drops mnemonic ampersands and adds the first shortcut, e.g. "&Open" with
        // Ctrl+O gives "Open (Ctrl+O)".
        QString tip = action->text().remove('&');
        if (!keys.isEmpty())
            tip += QStringLiteral(" (%1)").arg(keys.front().toString(QKeySequence::NativeText));
        action->setToolTip(tip);
        action->setIcon(CommandIcon(entry.id));
        // Shortcuts work in every document window and dock, not only where the menu is.
        action->setShortcutContext(Qt::WindowShortcut);
        m_window.addAction(action);
        const int id = entry.id;
        // The id is captured by value, so the handler does not depend on the loop's table entry.
        connect(action, &QAction::triggered, this, [this, id] { m_execute(id); });
        m_actions.emplace(entry.id, action);
    }
}

QAction* CCommandActions::Action(int id) const {
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

void CCommandActions::AddToMenu(QMenu& menu, std::initializer_list<int> ids) const {
    for (const int id : ids) {
        // An id with no action adds nothing to the menu.
        if (id == 0) menu.addSeparator();
        else if (QAction* action = Action(id)) menu.addAction(action);
    }
}

void CCommandActions::UpdateAction(QAction& action) {
    const CCommandState state = m_update(action.property(kIdProperty).toInt());
    action.setEnabled(state.enabled);
    // Checkable only while checked or a check command: an action that is never checked looks
    // like a plain command.
    if (state.checked && !action.isCheckable()) action.setCheckable(true);
    if (action.isCheckable()) action.setChecked(state.checked);
}

void CCommandActions::UpdateAll() {
    for (auto& [id, action] : m_actions) UpdateAction(*action);
}

void CCommandActions::UpdateMenu(QMenu& menu) {
    for (QAction* action : menu.actions())
        if (action->property(kIdProperty).isValid()) UpdateAction(*action);
}

}  // namespace vl

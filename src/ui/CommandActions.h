#pragma once
// The actions of every command of the window: made from the command tables (menu text with its
// mnemonic, shortcut, status text, icon), triggered into one handler, and enabled and checked
// from the command router's answers. A menu entry, a tool button and a shortcut are one action,
// so all of them run the same command.

#include <QObject>
#include <functional>
#include <span>
#include <unordered_map>

#include "framework/Commands.h"

class QAction;
class QMenu;

namespace vl {

class CCommandActions : public QObject {
    Q_OBJECT
public:
    using Execute = std::function<void(int id)>;
    using Update = std::function<CCommandState(int id)>;

    CCommandActions(QWidget& window, Execute execute, Update update);

    // Makes the actions of a table's commands.
    void AddTable(std::span<const CommandText> table);
    // The command's action; null when it has none.
    QAction* Action(int id) const;
    // Adds the commands' actions to the menu; 0 stands for a separator.
    void AddToMenu(QMenu& menu, std::initializer_list<int> ids) const;
    // Asks the router for every action's state.
    void UpdateAll();
    // Asks for the states of the actions in the menu before it opens.
    void UpdateMenu(QMenu& menu);

private:
    void UpdateAction(QAction& action);

    QWidget& m_window;
    Execute m_execute;
    Update m_update;
    std::unordered_map<int, QAction*> m_actions;
};

}  // namespace vl

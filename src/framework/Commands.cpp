/*
 * Routes each command to the first target in a chain that handles its id, skipping null targets.
 * Each target maps ids to a handler and an optional update callback. Update asks that target for
 * the command's state, and Execute runs the handler only when that state is enabled. An id that no
 * target handles reads as disabled and does nothing.
 */
#include "framework/Commands.h"

#include <cstring>

namespace vl {

CCommandTarget::~CCommandTarget() = default;

void CCommandTarget::OnCommand(int id, CommandHandler handler, CommandUpdate update) {
    // Registering an id again replaces its earlier handler and update.
    m_commands[id] = Entry{std::move(handler), std::move(update)};
}

bool CCommandTarget::UpdateCommand(int id, CCommandState& state) const {
    const auto found = m_commands.find(id);
    if (found == m_commands.end()) return false;
    // Reset first, so the caller always gets a fresh state and never what it passed in.
    state = CCommandState();
    if (found->second.update) found->second.update(state);
    return true;
}

bool CCommandTarget::RunCommand(int id) {
    CCommandState state;
    if (!UpdateCommand(id, state) || !state.enabled) return false;
    // The handler may close the target: keep a copy of it for the call.
    const CommandHandler handler = m_commands[id].handler;
    if (handler) handler();
    return true;
}

CCommandTarget* CCommandRouter::Handler(int id) const {
    for (CCommandTarget* target : m_chain)
        if (target && target->HandlesCommand(id)) return target;
    return nullptr;
}

CCommandState CCommandRouter::Update(int id) const {
    CCommandState state;
    if (CCommandTarget* target = Handler(id))
        target->UpdateCommand(id, state);
    else
        state.enabled = false;
    return state;
}

bool CCommandRouter::Execute(int id) const {
    CCommandTarget* target = Handler(id);
    return target && target->RunCommand(id);
}

std::string MenuLabel(const char* menuText) {
    // "&Save\tCtrl+S" splits into the label "&Save" and the shortcut "Ctrl+S". Without a tab, the
    // label is the whole text.
    const char* tab = std::strchr(menuText, '\t');
    return tab ? std::string(menuText, tab) : std::string(menuText);
}

std::string MenuShortcut(const char* menuText) {
    const char* tab = std::strchr(menuText, '\t');
    return tab ? std::string(tab + 1) : std::string();
}

const CommandText* FindCommandText(std::span<const CommandText> table, int id) {
    for (const CommandText& entry : table)
        if (entry.id == id) return &entry;
    return nullptr;
}

}  // namespace vl

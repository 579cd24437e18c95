#pragma once
// Commands: numbers with handlers and enable/check updates, so that a menu entry, a tool button,
// a shortcut and a test all run the same code. A command goes to the first target of the chain
// (active view, its document, its frame, the application) that has a handler for it.
//
//     class CMyDoc : public CDocument {
//         CMyDoc() {
//             OnCommand(kCommandSaveComparison, [this] { SaveComparison(); },
//                       [this](CCommandState& s) { s.enabled = HasRequest(); });
//         }
//     };
//     CCommandRouter::Execute(chain, kCommandSaveComparison);

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace vl {

struct CCommandState {
    bool enabled = true;
    bool checked = false;
};

using CommandHandler = std::function<void()>;
using CommandUpdate = std::function<void(CCommandState&)>;

class CCommandTarget {
public:
    virtual ~CCommandTarget();

    // True when this target handles the command; state then says whether it is enabled and
    // checked.
    bool UpdateCommand(int id, CCommandState& state) const;
    bool HandlesCommand(int id) const { return m_commands.contains(id); }
    // Runs the handler; false when this target has none or the command is disabled.
    bool RunCommand(int id);

protected:
    // Without an update the command is always enabled and never checked.
    void OnCommand(int id, CommandHandler handler, CommandUpdate update = {});

private:
    struct Entry {
        CommandHandler handler;
        CommandUpdate update;
    };
    std::unordered_map<int, Entry> m_commands;
};

// A chain of targets in routing order; null entries (no active view, no frame) are skipped.
class CCommandRouter {
public:
    explicit CCommandRouter(std::initializer_list<CCommandTarget*> chain) : m_chain(chain) {}

    // The state of the first target that handles the command; disabled when none does.
    CCommandState Update(int id) const;
    // Runs the command at the first target that handles it, when that target enables it.
    // False when nobody handles it or it is disabled.
    bool Execute(int id) const;

private:
    CCommandTarget* Handler(int id) const;

    std::vector<CCommandTarget*> m_chain;
};

// A command's fixed texts: the menu text with its "&" mnemonic and, after a tab, its shortcut;
// and the description shown in the status bar.
struct CommandText {
    int id;
    const char* menuText;
    const char* description;
};

// The menu text without the shortcut, and the shortcut ("" when it has none).
std::string MenuLabel(const char* menuText);
std::string MenuShortcut(const char* menuText);
// The entry for the command in the table; null when it is not there.
const CommandText* FindCommandText(std::span<const CommandText> table, int id);

}  // namespace vl

#include "framework/DocumentWatcher.h"

#include "framework/Document.h"
#include "framework/UIServices.h"
#include "framework/View.h"
#include "platform/FileWatcher.h"

namespace vl {

// Touched only on the user-interface thread.
struct CDocumentWatcher::State {
    CDocumentWatcher* owner;
    std::unordered_map<uint32_t, CDocument*> documents;
    std::set<uint32_t> pending;  // posted or being asked about
};

CDocumentWatcher::CDocumentWatcher(CFileWatcher& watcher, CUIServices& ui)
    : m_watcher(watcher), m_ui(ui), m_state(std::make_shared<State>(State{this, {}, {}})) {}

CDocumentWatcher::~CDocumentWatcher() {
    for (const auto& [id, document] : m_state->documents)
        m_watcher.RemoveWatch(id);
    m_state->owner = nullptr;
}

uint32_t CDocumentWatcher::Watch(CDocument& owner, const std::string& path) {
    std::weak_ptr<State> state = m_state;
    CUIServices* ui = &m_ui;
    const uint32_t id =
        m_watcher.AddWatch(path, [state, ui](uint32_t watchId, const std::string& changed) {
            // The path is copied into the posted call: the record may be gone when it runs.
            ui->PostToUIThread([state, watchId, changed] {
                if (const auto alive = state.lock(); alive && alive->owner)
                    alive->owner->Deliver(watchId, changed);
            });
        });
    if (id == 0) return 0;
    // The value handed back with each notification is the identifier itself, so that the
    // posted call can find its document.
    m_watcher.SetWatchValue(id, id);
    m_state->documents[id] = &owner;
    return id;
}

void CDocumentWatcher::Unwatch(uint32_t id) {
    if (id == 0) return;
    m_state->documents.erase(id);
    m_watcher.RemoveWatch(id);
}

void CDocumentWatcher::Deliver(uint32_t id, const std::string& path) {
    const auto found = m_state->documents.find(id);
    if (found == m_state->documents.end() || m_state->pending.contains(id)) return;
    CView* view = found->second->FirstView();
    if (!view) return;
    m_state->pending.insert(id);
    const std::shared_ptr<State> state = m_state;  // the question may close everything
    view->OnFileChanged(path);
    state->pending.erase(id);
}

}  // namespace vl


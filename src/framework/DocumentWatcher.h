#pragma once
// Watches files for documents. A change reported by the platform's watcher (on its own thread)
// is posted to the user-interface thread with its own copy of the path and delivered to the
// owning document's first view, which asks whether to reload. A notification whose watch was
// removed meanwhile (the document closed or saved) is dropped, and a file that changes again
// while its question is still waiting is not asked about twice.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace vl {

class CDocument;
class CFileWatcher;
class CUIServices;

class CDocumentWatcher {
public:
    CDocumentWatcher(CFileWatcher& watcher, CUIServices& ui);
    ~CDocumentWatcher();
    CDocumentWatcher(const CDocumentWatcher&) = delete;
    CDocumentWatcher& operator=(const CDocumentWatcher&) = delete;

    // The watch identifier, or 0 when the path is not an existing file or folder.
    uint32_t Watch(CDocument& owner, const std::string& path);
    // Identifier 0 is ignored.
    void Unwatch(uint32_t id);

private:
    struct State;
    void Deliver(uint32_t id, const std::string& path);

    CFileWatcher& m_watcher;
    CUIServices& m_ui;
    // Shared with the posted calls, which find it gone when the watcher has been destroyed.
    std::shared_ptr<State> m_state;
};

}  // namespace vl

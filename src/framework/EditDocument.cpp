/*
 * Implements the editor document base. Loading and saving go through the derived LoadFile and
 * SaveFile. At most one watch on the current path is kept in m_watch, and the title is built from
 * the path and the modified flag. Every path change goes through SetPathName, which drops the old
 * watch before the change and adds a new one after. SaveTo removes the watch around the write so
 * the document's own save is not reported.
 */
#include "framework/EditDocument.h"

#include "framework/DocTemplate.h"
#include "framework/DocumentHost.h"
#include "framework/DocumentWatcher.h"

namespace vl {

CEditDocument::CEditDocument(CDocumentHost& host) : CDocument(host) {}

CEditDocument::~CEditDocument() {
    Unwatch();
}

bool CEditDocument::OpenDocument(const std::string& path) {
    if (!LoadFile(path)) return false;
    SetPathName(path);
    return true;
}

std::string CEditDocument::BuildTitle() const {
    std::string title = DisplayName(GetPathName());
    if (IsModified()) title += " *";
    return title;
}

void CEditDocument::UpdateTitle() {
    SetTitle(BuildTitle());
}

void CEditDocument::SetPathName(const std::string& path) {
    Unwatch();
    CDocument::SetPathName(path);
    Watch();
}

void CEditDocument::Watch() {
    // A watch is added only when none exists, the FileWatch option is on and there is a path; a
    // failed Watch returns 0, leaving m_watch at 0.
    if (m_watch == 0 && Host().FileWatch() && !GetPathName().empty())
        m_watch = Host().Watcher().Watch(*this, GetPathName());
}

void CEditDocument::Unwatch() {
    // Passing 0 is ignored by the watcher, so this is safe to call when nothing is watched.
    Host().Watcher().Unwatch(m_watch);
    m_watch = 0;
}

void CEditDocument::OnFileWatchChanged() {
    if (Host().FileWatch())
        Watch();
    else
        Unwatch();
}

bool CEditDocument::SaveTo(const std::string& path) {
    const bool watched = m_watch != 0;
    Unwatch();
    const bool saved = SaveFile(path);
    if (saved) {
        SetModifiedFlag(false);
        SetPathName(path);
    }
    // SetPathName already watches after a save, making this call a no-op then; a failed save
    // restores the watch only if there was one.
    if (watched || saved) Watch();
    return saved;
}

bool CEditDocument::DoSave() {
    // An untitled document goes through Save As.
    if (GetPathName().empty()) return DoSaveAs();
    return SaveTo(GetPathName());
}

bool CEditDocument::DoSaveAs() {
    auto* kind = dynamic_cast<CEditDocTemplate*>(Template());
    const std::string path = kind ? kind->PromptFileName(GetPathName()) : std::string();
    // A cancelled dialog, or a kind that is not an editor kind, returns false without writing
    // anything.
    return !path.empty() && SaveTo(path);
}

void CEditDocument::OnCloseDocument() {
    Unwatch();
}

}  // namespace vl

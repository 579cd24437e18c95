/*
 * Keeps the document's own copy of its request and ties it to the host: three commands that need
 * the request, a title built from both side names, one file watch per side, the comparison file
 * and the comparisons bar. OpenRequest must come first; until then each command is disabled.
 * m_announced limits the bar's messages to the time between a successful open and the close.
 * m_watch holds each side's watch id, with 0 meaning none.
 */
#include "framework/CompareDocument.h"

#include "framework/CommandIds.h"
#include "framework/DocumentHost.h"
#include "framework/DocumentWatcher.h"
#include "framework/FrameworkMessages.h"
#include "framework/ShellScript.h"
#include "framework/UIServices.h"

namespace vl {

CCompareDocument::CCompareDocument(CDocumentHost& host) : CDocument(host) {
    // One update shared by all three commands, so each is disabled while no request has been
    // taken.
    const CommandUpdate hasRequest = [this](CCommandState& state) { state.enabled = !!m_request; };
    OnCommand(kCommandSaveComparison, [this] { SaveComparison(); }, hasRequest);
    OnCommand(kCommandCopyPaths, [this] { CopyPaths(); }, hasRequest);
    OnCommand(kCommandRefresh, [this] { Refresh(); }, hasRequest);
}

CCompareDocument::~CCompareDocument() {
    // UnwatchSide does nothing for a side whose id is already 0, so this is harmless after
    // OnCloseDocument.
    UnwatchSide(0);
    UnwatchSide(1);
}

bool CCompareDocument::OpenRequest(const CCompareParams& request) {
    m_request = request.Clone();
    // Set before loading, so the title shows the side names even when LoadComparison fails.
    UpdateTitle();
    if (!LoadComparison()) return false;
    WatchSide(0);
    WatchSide(1);
    // Set only after a successful load, so results set while loading are not reported before the
    // bar has heard of the comparison.
    m_announced = true;
    Host().ComparisonLoaded(*this);
    return true;
}

void CCompareDocument::SetResult(int result) {
    if (result == m_result) return;
    m_result = result;
    if (m_announced) Host().ComparisonResultChanged(*this);
}

std::string CCompareDocument::BuildTitle() const {
    if (!m_request) return kUntitled;
    std::string title = DisplayName(m_request->sides[0].path);
    // With names A and B and only the left side modified, the title is "A * : B".
    if (IsSideModified(0)) title += " *";
    title += " : " + DisplayName(m_request->sides[1].path);
    if (IsSideModified(1)) title += " *";
    return title;
}

void CCompareDocument::UpdateTitle() {
    SetTitle(BuildTitle());
}

void CCompareDocument::WatchSide(int side) {
    // An id other than 0 means the side is already registered, so a second call never adds another
    // watch.
    if (!m_request || m_watch[side] != 0 || !Host().FileWatch()) return;
    const std::string& path = m_request->sides[side].path;
    if (!path.empty()) m_watch[side] = Host().Watcher().Watch(*this, path);
}

void CCompareDocument::UnwatchSide(int side) {
    if (m_watch[side] == 0) return;
    Host().Watcher().Unwatch(m_watch[side]);
    m_watch[side] = 0;
}

void CCompareDocument::OnFileWatchChanged() {
    for (int side = 0; side < 2; ++side) {
        if (Host().FileWatch())
            WatchSide(side);
        else
            UnwatchSide(side);
    }
}

bool CCompareDocument::WriteSideUnwatched(int side, const std::function<bool()>& write) {
    // Recorded before the unwatch, so a side that was not watched, for instance with FileWatch
    // off, is not newly watched after the write.
    const bool watched = m_watch[side] != 0;
    UnwatchSide(side);
    const bool written = write();
    if (watched) WatchSide(side);
    return written;
}

void CCompareDocument::SetSidePath(int side, const std::string& path) {
    // The old path's watch goes before the path changes; WatchSide then registers the new path.
    UnwatchSide(side);
    m_request->sides[side].path = path;
    WatchSide(side);
    UpdateTitle();
}

bool CCompareDocument::SaveComparison() {
    if (!m_request) return false;
    FileDialogRequest dialog = ComparisonFileDialog(GetPathName());
    const std::string path = UI().SaveFileDialog(dialog);
    if (path.empty()) return false;
    if (!Host().WriteComparisonFile(path, *m_request)) {
        // Recording a path that holds no comparison would pass the failure off as a save.
        UI().MessageBox(FormatMessage(kCannotCreateFileMessage, path), kOk, kIconError);
        return false;
    }
    // Reached only after the write succeeded, so a failed save leaves the document's path and the
    // recent list unchanged.
    CDocument::SetPathName(path);
    Host().AddToRecentComparisonFiles(path);
    return true;
}

std::string CCompareDocument::CommandLine(bool fullPath, bool abbreviated) const {
    return m_request ? m_request->BuildCommandLine(fullPath, abbreviated, Host().InstallDir())
                     : std::string();
}

void CCompareDocument::CopyPaths() {
    if (m_request)
        UI().SetClipboardText(m_request->sides[0].path + "\n" + m_request->sides[1].path);
}

bool CCompareDocument::DoSave() {
    bool saved = true;
    for (int side = 0; side < 2; ++side)
        if (IsSideModified(side) && !SaveSide(side)) saved = false;
    return saved;
}

bool CCompareDocument::SaveModified() {
    for (int side = 0; side < 2; ++side) {
        if (!IsSideModified(side)) continue;
        if (!AskToSave(m_request->sides[side].path, [this, side] { return SaveSide(side); }))
            return false;
    }
    return true;
}

void CCompareDocument::OnCloseDocument() {
    UnwatchSide(0);
    UnwatchSide(1);
    if (m_announced) Host().ComparisonClosed(*this);
    m_announced = false;
    if (m_request) Host().AddToRecentComparisons(*m_request);
}

}  // namespace vl

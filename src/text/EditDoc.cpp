/*
 * Gives the editor documents the file commands they share. The constructor registers each command
 * with an action and, for most of them, an enable rule. The actions read the current path through
 * GetPathName and report problems through the UI services. Save is enabled only while the document
 * is modified. Reload, copy path and open folder need a non-empty path, while compare and
 * properties need the path to name something that exists. The reload itself is left to the derived
 * ReloadFile.
 */
#include "text/EditDoc.h"

#include <sys/stat.h>

#include "framework/CommandIds.h"
#include "framework/DocManagerEx.h"
#include "framework/DocumentHost.h"
#include "framework/UIServices.h"
#include "platform/SystemError.h"
#include "text/FileProperties.h"
#include "text/TextEditCommands.h"
#include "text/TextEditMessages.h"

namespace vl {
namespace {

// Only the first occurrence of mark is replaced; text without it comes back unchanged.
std::string Replace(std::string text, const std::string& mark, const std::string& value) {
    const size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), value);
    return text;
}

// The folder that holds the file: "/" for a file at the root, "." for a bare name.
std::string ContainingFolder(const std::string& path) {
    // Example: "/home/a/b.txt" gives "/home/a", "/b.txt" gives "/" and "b.txt" gives ".".
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

CEditDoc::CEditDoc(CDocumentHost& host, CDocManagerEx* manager)
    : CEditDocument(host), m_manager(manager) {
    RegisterFileCommands();
}

void CEditDoc::RegisterFileCommands() {
    // Enable rules used by several commands; each lambda reads the path when it runs, so it
    // follows later path changes.
    const auto withPath = [this](CCommandState& s) { s.enabled = !GetPathName().empty(); };
    const auto existing = [this](CCommandState& s) { s.enabled = FileExists(); };
    OnCommand(kCommandFileSave, [this] { DoSave(); },
              [this](CCommandState& s) { s.enabled = IsModified(); });
    OnCommand(kCommandEditSaveAs, [this] { DoSaveAs(); });
    OnCommand(kCommandEditReload, [this] { ReloadAsked(); }, withPath);
    OnCommand(kCommandEditCompareTo, [this] { Host().CompareFiles(GetPathName(), CompareKind()); },
              existing);
    OnCommand(kCommandEditFileProperties, [this] { ShowFileProperties(); }, existing);
    OnCommand(kCommandEditCopyFullPath, [this] { CopyFullPath(); }, withPath);
    OnCommand(kCommandEditOpenContainingFolder, [this] { OpenContainingFolder(); }, withPath);
    OnCommand(kCommandEditCloseAllButThis, [this] { CloseAllButThis(); });
}

void CEditDoc::SetPathName(const std::string& path) {
    CEditDocument::SetPathName(path);
    if (!path.empty()) Host().AddToRecentFiles(path);
}

void CEditDoc::ReloadAsked() {
    // An unmodified document reloads without asking; a modified one continues only on a Yes
    // answer.
    if (IsModified() &&
        UI().MessageBox(FormatMessage(kEditReloadQuestion, GetPathName()), kYesNo,
                        kIconQuestion) != kAnswerYes)
        return;
    ReloadFile();
}

bool CEditDoc::FileExists() const {
    // Any path that stat accepts counts, so a folder passes as well as a file.
    struct stat status {};
    return !GetPathName().empty() && ::stat(GetPathName().c_str(), &status) == 0;
}

void CEditDoc::ReportFileProblem(const char* message, const std::string& path,
                                 const std::string& reason, MessageIcon icon) {
    // %1 is replaced first, then %2 is replaced in that result.
    UI().MessageBox(Replace(Replace(message, "%1", path), "%2", reason), kOk, icon);
}

void CEditDoc::ShowFileProperties() {
    FilePropertiesRequest request;
    int error = 0;
    // On failure the errno from stat is turned into the system's text for the message.
    if (!ReadFileProperties(GetPathName(), &request, &error)) {
        ReportFileProblem(kEditNoProperties, GetPathName(), SystemErrorText(error));
        return;
    }
    UI().ShowFileProperties(request);
}

void CEditDoc::CopyFullPath() {
    UI().SetClipboardText(GetPathName());
}

void CEditDoc::OpenContainingFolder() {
    const std::string folder = ContainingFolder(GetPathName());
    // The empty reason fills any %2 in this message with nothing.
    if (!UI().OpenWithSystemHandler(folder)) ReportFileProblem(kEditCannotOpenFolder, folder, "");
}

bool CEditDoc::CloseAllButThis() {
    // Without a manager the command closes nothing and returns false.
    return m_manager && m_manager->CloseAllDocumentsBut(*this);
}

}  // namespace vl

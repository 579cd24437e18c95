#pragma once
// The base of the editor documents: on top of the framework's editor document (one file, its
// watch, the title), the file commands both editors share: save while modified, reload with a
// path (asking first when there are changes), compare the file with another, its properties, its
// path on the clipboard, its folder in the system's file manager, and closing every other
// document.
//
//     class CMyEditDoc : public CEditDoc { ... bool ReloadFile() override; ... };
//     CCommandRouter({&document}).Execute(kCommandEditCopyFullPath);

#include <string>

#include "framework/EditDocument.h"
#include "framework/UIServices.h"

namespace vl {

class CDocManagerEx;

class CEditDoc : public CEditDocument {
public:
    // The manager closes the other documents for "Close All But This" (none: the command
    // closes nothing).
    CEditDoc(CDocumentHost& host, CDocManagerEx* manager);

    // The path is recorded with the recent files.
    void SetPathName(const std::string& path) override;
    // A watched file changed and the user asked to reload: no further question.
    void Reload() override { ReloadFile(); }
    // The reload command: a modified document first asks "%s is changed, reload anyway?".
    void ReloadAsked();
    // The path names an existing file.
    bool FileExists() const;
    void ShowFileProperties();
    void CopyFullPath();
    void OpenContainingFolder();
    bool CloseAllButThis();

protected:
    // Reads the file again; false when it could not (the document then keeps what it had).
    virtual bool ReloadFile() = 0;
    // The request kind "Compare To..." presets: 1 text, 2 binary.
    virtual int CompareKind() const = 0;
    // Shows the message with "%1" replaced by the path and "%2" by the reason.
    void ReportFileProblem(const char* message, const std::string& path,
                           const std::string& reason, MessageIcon icon = kIconError);

private:
    void RegisterFileCommands();

    CDocManagerEx* m_manager;
};

}  // namespace vl

/*
 * Keeps the command-line text in step with the two switches. The constructor and each setter
 * rebuild it from the document, so Text, Copy and Save see the current choice.
 */
#include "framework/CommandLineDialog.h"

#include "framework/CompareDocument.h"
#include "framework/ShellScript.h"
#include "framework/UIServices.h"

namespace vl {

CCommandLineDlg::CCommandLineDlg(const CCompareDocument& document) : m_document(document) {
    Rebuild();
}

void CCommandLineDlg::SetFullPath(bool on) {
    m_fullPath = on;
    Rebuild();
}

void CCommandLineDlg::SetAbbreviated(bool on) {
    m_abbreviated = on;
    Rebuild();
}

void CCommandLineDlg::Rebuild() {
    m_text = m_document.CommandLine(m_fullPath, m_abbreviated);
}

void CCommandLineDlg::Copy() {
    m_document.UI().SetClipboardText(m_text);
}

bool CCommandLineDlg::Save() {
    CUIServices& ui = m_document.UI();
    FileDialogRequest dialog;
    dialog.filter = kShellScriptFilter;
    dialog.defaultExtension = kShellScriptExtension;
    const std::string path = ui.SaveFileDialog(dialog);
    // An empty path is a cancelled dialog: nothing is written and no message is shown.
    if (path.empty()) return false;
    if (WriteShellScript(path, m_text)) return true;
    // Only a failed write reaches the message, which names the chosen path.
    ui.MessageBox(FormatMessage(kCannotCreateFileMessage, path), kOk, kIconError);
    return false;
}

}  // namespace vl

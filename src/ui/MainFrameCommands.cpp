// The commands the main window handles itself: opening and saving comparisons and files, the
// bars, the document windows, the options and the help.

#include <QApplication>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include "app/AppDocuments.h"
#include "app/ComparisonFile.h"
#include "app/VarnaloftApp.h"
#include "folder/FolderCompareOptionsEx.h"
#include "folder/FolderCompareParams.h"
#include "framework/CommandIds.h"
#include "framework/CompareDocument.h"
#include "framework/DocTemplate.h"
#include "framework/FrameworkMessages.h"
#include "framework/ShellScript.h"
#include "textcompare/TextCompareCommands.h"
#include "textcompare/TextCompareDoc.h"
#include "ui/AboutBox.h"
#include "ui/CommandLineDialog.h"
#include "ui/CompareFilesDialog.h"
#include "ui/ComparisonsBar.h"
#include "ui/MainFrame.h"
#include "ui/OpenFileDialog.h"
#include "ui/OptionsDialog.h"
#include "ui/QtUIServices.h"
#include "ui/StatusBarEx.h"
#include "ui/TextComparePropertiesDialog.h"
#include "ui/TextCompareReportDialog.h"
#include "ui/WindowCommands.h"

namespace vl {

void CMainFrame::RegisterCommands() {
    RegisterFileCommands();
    RegisterWindowCommands();
}

void CMainFrame::RegisterFileCommands() {
    // Commands that act on the active comparison are disabled when the active frame's document is
    // not a CCompareDocument.
    const auto hasComparison = [this](CCommandState& state) {
        state.enabled = ActiveComparison() != nullptr;
    };
    OnCommand(kCommandCompareFiles, [this] {
        // A cancelled dialog gives no request, and nothing opens.
        if (auto request = RunCompareFilesDialog(this, m_app, m_ui))
            m_documents.OpenComparison(*request);
    });
    OnCommand(kCommandCompareFolders, [this] { CompareFolders(); });
    // Opening comparison files, new files, "Save Comparison List" and the start page are the
    // application's documents' commands, at the end of the chain; "Save Comparison" is the
    // active comparison's.
    OnCommand(kCommandOpenFile, [this] { OpenFiles(); });
    OnCommand(kCommandStartPage, [this] { ShowStartPage(); });
    // The handler dereferences the active comparison, and the hasComparison state disables the
    // command when there is none.
    OnCommand(kCommandCommandLine, [this] { RunCommandLineDialog(this, *ActiveComparison(), m_ui); },
              hasComparison);
    // The text comparison's dialogs, for a window whose own view does not handle them.
    const auto textComparison = [this] {
        return dynamic_cast<CTextCompareDoc*>(ActiveComparison());
    };
    const auto hasTextComparison = [textComparison](CCommandState& state) {
        state.enabled = textComparison() != nullptr;
    };
    OnCommand(kCommandComparisonProperties, [this, textComparison] {
        ShowTextComparePropertiesDialog(this, *textComparison(), m_app.TextOptions(), m_ui);
    }, hasTextComparison);
    OnCommand(kCommandTextReport, [this, textComparison] {
        ShowTextCompareReportDialog(this, *textComparison(), m_app.TextComparer(), m_ui);
    }, hasTextComparison);
    OnCommand(kCommandFileClose, [this] { CloseActive(); },
              [this](CCommandState& state) { state.enabled = m_area->currentSubWindow(); });
    OnCommand(kCommandFileSave, [this] { ActiveFrame()->Document().DoSave(); },
              [this](CCommandState& state) {
                  // Save is enabled only for an active document frame whose document reports
                  // changes.
                  state.enabled = ActiveFrame() && ActiveFrame()->Document().IsModified();
              });
}

void CMainFrame::RegisterWindowCommands() {
    OnCommand(kCommandExit, [this] { close(); });
    OnCommand(kCommandOptions, [this] {
        // Only an accepted Options dialog spreads the change: first to the window's own options,
        // then to the manager's long titles and file watching, then to each document kind's
        // template, skipping kinds that have none.
        if (RunOptionsDialog(this, m_app, m_ui)) {
            ApplyOptions();
            CDocManagerEx& manager = m_documents.Manager();
            manager.OnLongTitleChanged();
            manager.OnFileWatchChanged();
            for (int kind = 0; kind < kDocumentKindCount; ++kind)
                if (CCommonDocTemplate* t = manager.Template(static_cast<DocumentKind>(kind)))
                    t->BroadcastSettingsChanged();
        }
    });
    OnCommand(kCommandAbout, [this] { ShowAboutBox(this); });
    OnCommand(kCommandCommandLineHelp, [this] { m_documents.ShowHelpTopic("command_line.html"); });
    // The handlers do not use the pair's widget; they find the bar through BarOf when they run.
    // This matters because m_toolBar is still null when the constructor registers these commands,
    // before BuildToolBar.
    const std::pair<int, QWidget*> bars[] = {{kCommandViewToolBar, m_toolBar},
                                             {kCommandViewStatusBar, m_status},
                                             {kCommandViewComparisonsBar, m_comparisons},
                                             {kCommandViewOutputBar, m_output}};
    for (const auto& [id, bar] : bars) {
        OnCommand(id, [this, id = id] { OnToggleBar(*BarOf(id)); },
                  [this, id = id](CCommandState& state) { state.checked = BarOf(id)->isVisible(); });
    }
    // The toggle writes straight into the general options and reapplies the view mode; the check
    // mark reads the same flag.
    OnCommand(kCommandTabbedDocuments,
              [this] {
                  bool& tabbed = m_app.GeneralOptions().tabbedDocuments;
                  tabbed = !tabbed;
                  ApplyTabbedDocuments();
              },
              [this](CCommandState& state) { state.checked = m_app.GeneralOptions().tabbedDocuments; });
    // Cascade and tile apply only in the sub-window view and with at least one window; next and
    // previous need two or more windows.
    const auto arranged = [this](CCommandState& state) {
        state.enabled = m_area->viewMode() == QMdiArea::SubWindowView &&
                        !m_area->subWindowList().isEmpty();
    };
    OnCommand(kCommandWindowCascade, [this] { m_area->cascadeSubWindows(); }, arranged);
    OnCommand(kCommandWindowTile, [this] { m_area->tileSubWindows(); }, arranged);
    const auto several = [this](CCommandState& state) {
        state.enabled = m_area->subWindowList().size() > 1;
    };
    OnCommand(kCommandWindowNext, [this] { m_area->activateNextSubWindow(); }, several);
    OnCommand(kCommandWindowPrevious, [this] { m_area->activatePreviousSubWindow(); }, several);
    // The start page is a document too.
    OnCommand(kCommandWindowCloseAll, [this] { m_documents.Manager().CloseAllDocuments(); });
}

QWidget* CMainFrame::BarOf(int id) const {
    switch (id) {
        case kCommandViewToolBar: return m_toolBar;
        case kCommandViewStatusBar: return m_status;
        case kCommandViewComparisonsBar: return m_comparisons;
        // Any id outside the first three gives the output bar.
        default: return m_output;
    }
}

void CMainFrame::OnToggleBar(QWidget& bar) {
    bar.setVisible(!bar.isVisible());
    // A dock that was just shown is raised, so it becomes the visible tab when it shares its place
    // with the other bar.
    if (bar.isVisible())
        if (auto* dock = qobject_cast<QDockWidget*>(&bar)) dock->raise();
}

void CMainFrame::CloseActive() {
    if (CDocumentFrame* frame = ActiveFrame()) {
        // Document windows close through their frame, so the document's kind asks its close
        // questions and destroys the frame; other sub-windows are simply closed.
        frame->RequestClose();
        return;
    }
    if (QMdiSubWindow* window = m_area->currentSubWindow()) window->close();
}

void CMainFrame::CompareFolders() {
    const std::string left = m_ui.FolderDialog("Left Folder", "");
    if (left.empty()) return;
    // The right folder dialog starts at the left folder; an empty answer from either dialog stops
    // without opening anything.
    const std::string right = m_ui.FolderDialog("Right Folder", left);
    if (right.empty()) return;
    // The request starts from the folder options and then takes the two chosen folders as its
    // sides.
    CFolderCompareParams request = NewFolderRequest(m_app.FolderOptions(), m_app.FolderOptionsEx());
    request.sides[0].path = left;
    request.sides[1].path = right;
    m_documents.OpenComparison(request);
}

void CMainFrame::OpenFiles() {
    const OpenFileChoice choice = RunOpenFileDialog(
        this, m_app.Editor() ? m_app.Editor()->FilterText() : std::string("All Files (*.*)|*.*||"));
    for (const std::string& path : choice.paths)
        m_documents.OpenFileForEditing(path, choice.kindHint, choice.readOnly);
}

}  // namespace vl

// The main window's menus and tool bar, laid out from the command tables' actions.

#include <QMenuBar>
#include <QToolBar>

#include "app/AppDocuments.h"
#include "app/VarnaloftApp.h"
#include "framework/CommandIds.h"
#include "syntax/SyntaxExportCommands.h"
#include "text/TextEditCommands.h"
#include "textcompare/TextCompareCommands.h"
#include "ui/CommandActions.h"
#include "ui/MainFrame.h"
#include "ui/QtText.h"
#include "ui/StatusBarEx.h"
#include "textcompare/TextCompareDoc.h"
#include "ui/TextCompareWindow.h"
#include "ui/WindowCommands.h"

namespace vl {

// Builds the four menu groups in menu-bar order, then hooks every QMenu under the menu bar.
// findChildren searches recursively, so submenus such as New, Ignore and Recent Files are
// included. A menu created after this runs gets no hook. The recent submenus were connected
// earlier in BuildFileMenu, so Qt runs their refill before UpdateMenu on each opening.
void CMainFrame::BuildMenus() {
    BuildFileMenu();
    BuildEditMenu();
    BuildCompareMenu();
    BuildViewAndWindowMenus();
    // Every menu asks for its entries' states before it opens, as the router sees them now.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { m_actions->UpdateMenu(*menu); });
}

void CMainFrame::BuildFileMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QMenu* newMenu = file->addMenu(QStringLiteral("&New"));
    m_actions->AddToMenu(*newMenu, {kCommandNewTextFile, kCommandNewBinaryFile});
    m_actions->AddToMenu(*file, {kCommandOpenFile, kCommandOpenComparison, 0, kCommandCompareFiles,
                                 kCommandCompareFolders, 0, kCommandStartPage, 0, kCommandFileSave,
                                 kCommandEditSaveAs, kCommandEditReload, kCommandSaveComparison,
                                 kCommandSaveComparisonList, kCommandCommandLine, 0,
                                 kCommandFileClose, kCommandEditCloseAllButThis, 0});
    // addMenu appends, so each submenu lands after whatever the preceding calls added; Export
    // therefore follows the Close entries.
    QMenu* exportMenu = file->addMenu(QStringLiteral("Expo&rt"));
    m_actions->AddToMenu(*exportMenu, {kCommandExportHtml, kCommandExportPreview});
    file->addSeparator();
    QMenu* recentFiles = file->addMenu(QStringLiteral("Recent &Files"));
    QMenu* recentComparisons = file->addMenu(QStringLiteral("Recent Co&mparison Files"));
    // Each opening rebuilds the submenu from the current list, so entries added or removed since
    // the last opening show up; the bool picks which of the two lists is read.
    connect(recentFiles, &QMenu::aboutToShow, this,
            [this, recentFiles] { FillRecentMenu(*recentFiles, false); });
    connect(recentComparisons, &QMenu::aboutToShow, this,
            [this, recentComparisons] { FillRecentMenu(*recentComparisons, true); });
    // Filled once now, so that the submenus are not empty before their first opening.
    FillRecentMenu(*recentFiles, false);
    FillRecentMenu(*recentComparisons, true);
    m_actions->AddToMenu(*file, {0, kCommandExit});
}

// Replaces the submenu's entries with one action per list entry, in list order. The visible text
// comes from MenuText, while the tool tip carries the whole entry from operator[].
void CMainFrame::FillRecentMenu(QMenu& menu, bool comparisons) {
    // clear() deletes the actions the previous fill added, together with their connections, so
    // refilling never stacks duplicate entries.
    menu.clear();
    CRecentFileListEx& list = comparisons ? m_app.RecentComparisonFiles() : m_app.RecentFiles();
    for (size_t index = 0; index < list.Size(); ++index) {
        QAction* entry = menu.addAction(ToQ(list.MenuText(index)));
        entry->setToolTip(ToQ(list[index]));
        entry->setStatusTip(comparisons ? QStringLiteral("Open this comparison")
                                        : QStringLiteral("Open this file"));
        // The index is captured by value, so a click opens whatever sits at that position in the
        // list; refilling on each opening keeps positions and texts in step. For example the third
        // entry calls OpenRecentFile(2).
        connect(entry, &QAction::triggered, this, [this, index, comparisons] {
            if (comparisons) m_documents.OpenRecentComparisonFile(index);
            else m_documents.OpenRecentFile(index);
        });
    }
    // With no entries the submenu is greyed out in the File menu instead of opening empty.
    menu.setEnabled(list.Size() > 0);
}

// The editor's commands: what the file is, how it is saved, and how it is shown.
void CMainFrame::BuildEditMenu() {
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    // The entries' enabled and checked states are not set here; the aboutToShow hook from
    // BuildMenus refreshes them on each opening.
    m_actions->AddToMenu(*edit, {kCommandEditReadOnly, kCommandEditLineEndings,
                                 kCommandEditCharacterEncoding, 0, kCommandEditShowWhitespace,
                                 kCommandEditShowLineEndings, 0, kCommandEditCompareTo,
                                 kCommandEditCopyFullPath, kCommandEditOpenContainingFolder,
                                 kCommandEditFileProperties});
}

// Because every call appends, the sequence of AddToMenu and addMenu calls fixes the layout: Ignore
// follows Auto Recompare, and Difference, Inline Difference and Merge follow the highlight
// entries.
void CMainFrame::BuildCompareMenu() {
    QMenu* compare = menuBar()->addMenu(QStringLiteral("&Compare"));
    m_actions->AddToMenu(*compare, {kCommandRecompare, kCommandReload, kCommandAutoRecompare, 0});
    QMenu* ignore = compare->addMenu(QStringLiteral("&Ignore"));
    m_actions->AddToMenu(*ignore,
                         {kCommandIgnoreAllWhitespace, kCommandIgnoreWhitespaceDifferences,
                          kCommandIgnoreTabExpansion, kCommandIgnoreLeadingWhitespace,
                          kCommandIgnoreTrailingWhitespace, 0, kCommandIgnoreCase,
                          kCommandIgnoreLineEndings, kCommandIgnoreBlankLines,
                          kCommandIgnoreComments, kCommandIgnoreRegExp});
    m_actions->AddToMenu(*compare, {kCommandHighlightInline, kCommandHighlightTrivial, 0});
    QMenu* difference = compare->addMenu(QStringLiteral("&Difference"));
    m_actions->AddToMenu(*difference, {kCommandNextDifference, kCommandPreviousDifference,
                                       kCommandFirstDifference, kCommandLastDifference});
    QMenu* inlineDifference = compare->addMenu(QStringLiteral("I&nline Difference"));
    m_actions->AddToMenu(*inlineDifference,
                         {kCommandNextInlineDifference, kCommandPreviousInlineDifference});
    QMenu* merge = compare->addMenu(QStringLiteral("&Merge"));
    m_actions->AddToMenu(*merge, {kCommandCopyToLeft, kCommandCopyToRight,
                                  kCommandCopyToLeftAndNext, kCommandCopyToRightAndNext, 0,
                                  kCommandCopyAllToLeft, kCommandCopyAllToRight, 0,
                                  kCommandInsertToLeft, kCommandInsertToRight, 0,
                                  kCommandDeleteDifferentBlock, kCommandSelectDifferentBlock,
                                  kCommandCopyDifferentBlock});
    compare->addSeparator();
    m_actions->AddToMenu(*compare, {kCommandSaveLeft, kCommandSaveRight, kCommandSaveBoth,
                                    kCommandSaveLeftAs, kCommandSaveRightAs});
    QMenu* readOnly = compare->addMenu(QStringLiteral("Read-&Only"));
    m_actions->AddToMenu(*readOnly, {kCommandReadOnlyLeft, kCommandReadOnlyRight});
    QMenu* show = compare->addMenu(QStringLiteral("S&how"));
    m_actions->AddToMenu(*show, {kCommandShowAll, kCommandShowIdentical, kCommandShowDifferent});
    m_actions->AddToMenu(*compare, {0, kCommandSwapPanes, kCommandComparisonProperties,
                                    kCommandTextReport});
}

void CMainFrame::BuildViewAndWindowMenus() {
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    m_actions->AddToMenu(*view, {kCommandViewToolBar, kCommandViewStatusBar,
                                 kCommandViewComparisonsBar, kCommandViewOutputBar, 0,
                                 kCommandOptions});
    QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
    m_actions->AddToMenu(*window, {kCommandTabbedDocuments, 0, kCommandWindowCascade,
                                   kCommandWindowTile, 0, kCommandWindowNext,
                                   kCommandWindowPrevious, 0, kCommandWindowCloseAll});
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    m_actions->AddToMenu(*help, {kCommandCommandLineHelp, 0, kCommandAbout});
}

// The tool bar takes the action objects from Action(id), so whatever state is kept on them shows
// here too; a 0 in the list becomes a separator.
void CMainFrame::BuildToolBar() {
    m_toolBar = addToolBar(QStringLiteral("Tool Bar"));
    // QMainWindow::saveState and restoreState identify tool bars by object name, so a saved layout
    // applies only while this name stays the same.
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    // The floating option is read once, here, when the tool bar is built.
    m_toolBar->setFloatable(m_app.GeneralOptions().floatToolBar);
    for (const int id : std::initializer_list<int>{kCommandNewTextFile, kCommandOpenFile, kCommandFileSave, 0,
                         kCommandCompareFiles, kCommandCompareFolders, kCommandStartPage, 0,
                         kCommandRecompare, kCommandPreviousDifference, kCommandNextDifference,
                         kCommandCopyToLeft, kCommandCopyToRight}) {
        if (id == 0) m_toolBar->addSeparator();
        else m_toolBar->addAction(m_actions->Action(id));
    }
}

// Creates the view for a text comparison and wires it to the frame: status text, refresh of
// command states after changes, and its context menu. The handlers capture this and the document
// by reference, so the window must not outlive either.
std::unique_ptr<CQtView> CMainFrame::MakeTextCompareWindow(CTextCompareDoc& document) {
    auto window = std::make_unique<CTextCompareWindow>(
        document, *m_app.Editor(), m_app.TextOptions(), m_app.GeneralOptions(), m_app.Settings());
    window->SetStatusHandler([this, &document](const std::string& text) {
        // Only the window in front speaks in the status bar.
        const CDocumentFrame* frame = ActiveFrame();
        // With no active frame the text is shown; otherwise it is shown only when the active
        // frame's document is this one. With comparison A in front and B behind, B's messages are
        // dropped while A's appear.
        if (!frame || &frame->Document() == &document) m_status->SetText(text);
    });
    // A change in the window can enable or disable commands anywhere, so every action's state is
    // refreshed, not just one menu's.
    window->onChanged = [this] { m_actions->UpdateAll(); };
    // The context menu is not under the menu bar, so the aboutToShow hook from BuildMenus never
    // reaches it; UpdateMenu is called here once the entries are added.
    window->SetMenuBuilder([this](QMenu& menu) {
        m_actions->AddToMenu(menu, {kCommandCopyToLeft, kCommandCopyToRight,
                                    kCommandCopyToLeftAndNext, kCommandCopyToRightAndNext, 0,
                                    kCommandInsertToLeft, kCommandInsertToRight, 0,
                                    kCommandSelectDifferentBlock, kCommandCopyDifferentBlock,
                                    kCommandDeleteDifferentBlock, 0, kCommandNextDifference,
                                    kCommandPreviousDifference, kCommandNextInlineDifference,
                                    kCommandPreviousInlineDifference, 0, kCommandRecompare,
                                    kCommandComparisonProperties});
        m_actions->UpdateMenu(menu);
    });
    return window;
}

}  // namespace vl

#pragma once
// The application object: owns the settings store, the option objects and the recent lists,
// starts them in a fixed order, acts on the command line and writes everything back at exit.
//
//     CVarnaloftApp app;
//     if (!app.StartUp(arguments, &opener)) return 1;
//     ...                                   // the windows run
//     app.ShutDown();

#include <memory>
#include <string>
#include <vector>

#include "app/GeneralOptions.h"
#include "app/RecentComparisonList.h"
#include "app/RecentFileListEx.h"
#include "folder/FolderCompareOptions.h"
#include "folder/FolderCompareOptionsEx.h"
#include "textcompare/TextCompareOptions.h"
#include "platform/SettingsStore.h"
#include "syntax/SyntaxEditor.h"

namespace vl {

class CCommandLine;
struct CCommandLineDefaults;
class CDocumentOpener;
class CTextComparer;

class CVarnaloftApp {
public:
    // The user's own settings, or the given store.
    explicit CVarnaloftApp(std::unique_ptr<CSettingsStore> store = nullptr);
    ~CVarnaloftApp();
    CVarnaloftApp(const CVarnaloftApp&) = delete;
    CVarnaloftApp& operator=(const CVarnaloftApp&) = delete;

    // Reads the settings and lists in their order, starts the windows, opens the start page when
    // it is switched on, acts on the command line (arguments[0] is the program) and shows the
    // main window. Without an opener nothing is opened. False ends the process at once; the
    // settings are then not written back.
    bool StartUp(const std::vector<std::string>& arguments, CDocumentOpener* opener);
    // Writes the lists and options back in their order.
    void ShutDown();
    // Reads the arguments with the defaults of the comparison options and acts on the result.
    bool ProcessCommandLine(const std::vector<std::string>& arguments);
    // Acts on a settled command line: help, a comparison, a file to edit or a path to open.
    void Dispatch(const CCommandLine& line);

    // A text comparison view says that an edit has settled; the recomparison waits for the
    // next idle moment, so that a burst of edits is compared once.
    void SetPendingRecompare() { m_pendingRecompare = true; }
    bool PendingRecompare() const { return m_pendingRecompare; }
    // At an idle moment: runs the pending recomparisons of every window. True when there were.
    bool OnIdle();

    // The stored installation folder, or the running program's folder (then stored).
    std::string GetInstallDir();

    // Functions that read and write the recent comparisons' file; by default those of the
    // comparison files.
    void SetComparisonFileIO(CRecentComparisonList::Reader reader,
                             CRecentComparisonList::Writer writer);

    CSettingsStore& Settings() { return *m_store; }
    CGeneralOptions& GeneralOptions() { return m_generalOptions; }
    CFolderCompareOptions& FolderOptions() { return m_folderOptions; }
    CFolderCompareOptionsEx& FolderOptionsEx() { return m_folderOptionsEx; }
    CTextCompareOptions& TextOptions() { return m_textOptions; }
    // The process-wide editor object (languages, editor settings); none outside start-up..exit.
    CSyntaxEditor* Editor() { return m_editor.get(); }
    // The report generator of text comparisons, whose choices last as long as the program; its
    // colours are read from the settings each time, so that a report follows the Options.
    CTextComparer& TextComparer();
    CRecentFileListEx& RecentFiles() { return m_recentFiles; }
    CRecentFileListEx& RecentComparisonFiles() { return m_recentComparisonFiles; }
    // None while "MaxMRU" is 0 or before start-up.
    CRecentComparisonList* RecentComparisons() { return m_recentComparisons.get(); }
    int PreviewPages() const { return m_previewPages; }
    void SetPreviewPages(int pages) { m_previewPages = pages; }
    int UILanguage() const { return m_uiLanguage; }

    // The values a command line takes for what it leaves out.
    CCommandLineDefaults CommandLineDefaults() const;

private:
    // Reads every setting start-up needs, in the documented order, within one batch.
    bool LoadSettings();
    // Makes the process-wide editor object and reads its settings.
    bool LoadEditor();
    // The document kinds, the main window and the comparison file type; false when the main
    // window cannot be made.
    bool StartWindows();

    std::unique_ptr<CSettingsStore> m_store;
    CDocumentOpener* m_opener = nullptr;
    int m_uiLanguage = -1;  // -1 automatic
    CGeneralOptions m_generalOptions;
    std::unique_ptr<CSyntaxEditor> m_editor;
    CFolderCompareOptions m_folderOptions;
    CFolderCompareOptionsEx m_folderOptionsEx;
    CTextCompareOptions m_textOptions;
    CRecentFileListEx m_recentFiles;
    CRecentFileListEx m_recentComparisonFiles;
    std::unique_ptr<CRecentComparisonList> m_recentComparisons;
    std::unique_ptr<CTextComparer> m_textComparer;
    // The recent comparisons' file exists but could not be read: exit leaves it alone.
    bool m_keepRecentFile = false;
    CRecentComparisonList::Reader m_readComparisons;
    CRecentComparisonList::Writer m_writeComparisons;
    int m_previewPages = 0;
    bool m_pendingRecompare = false;
    bool m_started = false;
};

// The request a settled compare command asks for, starting from the program's defaults; none
// while the kind is still automatic.
std::unique_ptr<CCompareParams> BuildRequest(const CCommandLine& line,
                                             const CTextCompareOptions& textDefaults,
                                             const CFolderCompareOptions& folderDefaults,
                                             const CFolderCompareOptionsEx& folderExtended);

}  // namespace vl

#pragma once
// The application's documents: the document kinds and their manager, the opening operations the
// command line, the shell, the recent lists and the menus call (a comparison file opens all its
// comparisons, any other file opens in an editor), and what documents ask of the application
// (the general options they follow, the recent lists, comparison files, the watcher).
//
//     CAppDocuments documents(app, ui, CFileWatcher::Instance(), RegisterTheKinds);
//     app.StartUp(arguments, &documents);

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DocumentOpener.h"
#include "framework/Commands.h"
#include "framework/DocManagerEx.h"
#include "framework/DocumentHost.h"
#include "framework/DocumentWatcher.h"

namespace vl {

class CFileWatcher;
class CStartPageDoc;
class CStartPageDocTemplate;
class CUIServices;
class CVarnaloftApp;

// The application's commands that need no dialog of the window ("Op&en Comparison...", new
// files, "Save Comparison List", the start page) are handled here, at the end of the command
// chain.
class CAppDocuments : public CDocumentOpener, public CDocumentHost, public CCommandTarget {
public:
    // Registers the document kinds in their order; the kinds a program has not got yet stay
    // unregistered and say so when asked for.
    using RegisterKinds = std::function<void(CDocManagerEx& manager, CDocumentHost& host)>;

    CAppDocuments(CVarnaloftApp& app, CUIServices& ui, CFileWatcher& watcher,
                  RegisterKinds registerKinds = {});
    ~CAppDocuments() override;

    CDocManagerEx& Manager() { return *m_manager; }

    // Reads every request of the comparison file and opens each; the file's path goes to the
    // document only when it holds exactly one, so that saving goes back to it. The last
    // document opened, or none.
    CCompareDocument* OpenComparisonFile(const std::string& path);
    // A ".cmp" file (any case) that opens a comparison, else the file in an editor.
    CDocument* OpenPathDocument(const std::string& path);
    CDocument* OpenFileDocument(const std::string& path, int kindHint, bool readOnly);
    // "Op&en Comparison...": asks for comparison files and opens each in turn.
    void OpenComparisonFiles();
    // A recent entry that opens nothing leaves its list.
    void OpenRecentComparisonFile(size_t index);
    void OpenRecentFile(size_t index);

    // The comparisons bar's rows: every comparison that has loaded and not closed, in the order
    // it loaded. The observer (the bar) hears of each row that comes, changes its result or goes.
    enum class ComparisonChange { kAdded, kResultChanged, kRemoved };
    using ComparisonsObserver = std::function<void(CCompareDocument&, ComparisonChange)>;
    const std::vector<CCompareDocument*>& Comparisons() const { return m_comparisons; }
    void SetComparisonsObserver(ComparisonsObserver observer) { m_observer = std::move(observer); }
    // "Save Comparison List": enabled while the bar lists a comparison; asks for a comparison
    // file, writes every listed request in the bar's order and adds the file to the recent
    // comparison files. False when nothing was saved (cancelled, or the file could not be
    // written, which is said).
    bool CanSaveComparisonList() const { return !m_comparisons.empty(); }
    bool SaveComparisonList();

    // What the start-up and the command line ask.
    void ShowHelpTopic(const std::string& topic) override;
    void OpenComparison(const CCompareParams& request) override;
    void OpenFileForEditing(const std::string& path, int kindHint, bool readOnly) override;
    void NewTextFile() override { m_manager->NewTextFile(); }
    void NewBinaryFile() override { m_manager->NewBinaryFile(); }
    void OpenPath(const std::string& path) override { OpenPathDocument(path); }
    void OpenStartPage() override { OpenStartPageDocument(); }
    // The start page, activated or opened; none when it could not be made.
    CStartPageDoc* OpenStartPageDocument();
    void RegisterDocumentKinds() override;

    // What documents ask.
    CUIServices& UI() override { return m_ui; }
    CDocumentWatcher& Watcher() override { return m_watcher; }
    bool LongTitle() const override;
    bool FileWatch() const override;
    void AddToRecentFiles(const std::string& path) override;
    void ComparisonLoaded(CCompareDocument& document) override;
    void ComparisonResultChanged(CCompareDocument& document) override;
    void ComparisonClosed(CCompareDocument& document) override;
    void AddToRecentComparisons(const CCompareParams& request) override;
    void AddToRecentComparisonFiles(const std::string& path) override;
    bool WriteComparisonFile(const std::string& path, const CCompareParams& request) override;
    std::string InstallDir() const override;

private:
    void RegisterCommands();
    CStartPageDocTemplate* StartPageKind() const;

    CVarnaloftApp& m_app;
    CUIServices& m_ui;
    CDocumentWatcher m_watcher;
    RegisterKinds m_registerKinds;
    std::unique_ptr<CDocManagerEx> m_manager;
    std::vector<CCompareDocument*> m_comparisons;
    ComparisonsObserver m_observer;
};

}  // namespace vl

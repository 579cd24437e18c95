/*
 * Connects the application to its documents: the constructor builds the document manager with a
 * file-kind detector and binds the commands handled here, and RegisterDocumentKinds must run
 * afterwards to register the start page first and then the program's own kinds. Files and
 * comparison files that open a document join their recent list, and a recent entry that opens
 * nothing is removed from it. m_comparisons holds the loaded comparisons in load order, each
 * arrival, reload or close is passed to the optional observer, and the saved comparison list is
 * built from it.
 */
#include "app/AppDocuments.h"

#include <algorithm>

#include "app/CommandLine.h"
#include "app/ComparisonFile.h"
#include "app/StartPageDoc.h"
#include "app/VarnaloftApp.h"
#include "framework/CommandIds.h"
#include "framework/CompareDocument.h"
#include "framework/FrameworkMessages.h"
#include "framework/ShellScript.h"
#include "framework/UIServices.h"
#include "text/TextFunctions.h"

namespace vl {

namespace {

// Takes a recent entry that opened nothing out of its list (which may have moved meanwhile).
void RemoveEntry(CRecentFileListEx& list, const std::string& path) {
    // Walks from the end so that removing an entry never shifts one not yet visited; every copy of
    // the path is removed, not only the first.
    for (size_t at = list.Size(); at-- > 0;)
        if (list[at] == path) list.Remove(at);
}

}  // namespace

CAppDocuments::CAppDocuments(CVarnaloftApp& app, CUIServices& ui, CFileWatcher& watcher,
                             RegisterKinds registerKinds)
    : m_app(app),
      m_ui(ui),
      m_watcher(watcher, ui),
      m_registerKinds(std::move(registerKinds)),
      m_manager(std::make_unique<CDocManagerEx>(*this, [](const std::string& path) {
          // The manager takes a path's kind as an int, so the detected FileKind is cast.
          return static_cast<int>(DetectFileKind(path));
      })) {
    RegisterCommands();
}

void CAppDocuments::RegisterCommands() {
    OnCommand(kCommandOpenComparison, [this] { OpenComparisonFiles(); });
    OnCommand(kCommandNewTextFile, [this] { NewTextFile(); });
    OnCommand(kCommandNewBinaryFile, [this] { NewBinaryFile(); });
    OnCommand(kCommandStartPage, [this] { OpenStartPage(); });
    OnCommand(kCommandSaveComparisonList, [this] { SaveComparisonList(); },
              [this](CCommandState& state) { state.enabled = CanSaveComparisonList(); });
}

CAppDocuments::~CAppDocuments() {
    // Documents let go of their watches and join the recent comparisons before the rest goes;
    // the bar that observed them may be gone already.
    m_observer = nullptr;
    // m_observer is cleared first, so any ComparisonClosed call made while the documents close
    // finds no observer and notifies nobody.
    m_manager->CloseAllDocuments(/*ask=*/false);
    // Reset explicitly so the documents go while m_comparisons and m_observer still exist; left to
    // member order, those two would be destroyed before the manager.
    m_manager.reset();
}

void CAppDocuments::RegisterDocumentKinds() {
    // The start page is the first kind; the program's own kinds follow in their order.
    m_manager->AddDocTemplate(std::make_unique<CStartPageDocTemplate>(
        *this, [this] { return m_app.RecentComparisons(); },
        [this](const CCompareParams& request) { m_manager->OpenComparison(request); }));
    // With the default empty callback only the start page kind is registered.
    if (m_registerKinds) m_registerKinds(*m_manager, *this);
}

CStartPageDocTemplate* CAppDocuments::StartPageKind() const {
    // The cast relies on the template registered under kStartPage being the one added first in
    // RegisterDocumentKinds; a null template gives null, which callers check.
    return static_cast<CStartPageDocTemplate*>(m_manager->Template(DocumentKind::kStartPage));
}

CStartPageDoc* CAppDocuments::OpenStartPageDocument() {
    CStartPageDocTemplate* kind = StartPageKind();
    return kind ? kind->OpenStartPage() : nullptr;
}

CCompareDocument* CAppDocuments::OpenComparisonFile(const std::string& path) {
    CComparisonFile::Requests requests;
    if (!CComparisonFile(m_app.FolderOptionsEx()).Read(path, requests)) return nullptr;
    // One request gets the file's path; with three requests each gets an empty path, so none of
    // them saves back over the shared file.
    const std::string recorded = requests.size() == 1 ? path : std::string();
    CCompareDocument* last = nullptr;
    for (const auto& request : requests)
        last = m_manager->OpenComparison(*request, recorded);
    // Only the result of the last request decides: if it opens nothing, the file is not added and
    // null is returned even when earlier requests opened.
    if (!requests.empty() && last) AddToRecentComparisonFiles(path);
    return last;
}

CDocument* CAppDocuments::OpenPathDocument(const std::string& path) {
    if (HasComparisonFileExtension(path)) {
        // A .cmp file that opens no comparison falls through and is opened in an editor.
        if (CDocument* document = OpenComparisonFile(path)) return document;
    }
    return OpenFileDocument(path, CDocManagerEx::kAutomatic, false);
}

CDocument* CAppDocuments::OpenFileDocument(const std::string& path, int kindHint,
                                           bool readOnly) {
    CDocument* document = m_manager->OpenFileForEditing(path, kindHint, readOnly);
    if (document) m_app.RecentFiles().AddIfExists(path);
    return document;
}

void CAppDocuments::OpenFileForEditing(const std::string& path, int kindHint, bool readOnly) {
    OpenFileDocument(path, kindHint, readOnly);
}

void CAppDocuments::OpenComparison(const CCompareParams& request) {
    m_manager->OpenComparison(request);
}

void CAppDocuments::OpenComparisonFiles() {
    FileDialogRequest dialog = ComparisonFileDialog();
    dialog.allowMultiple = true;
    for (const std::string& path : m_ui.OpenFileDialog(dialog))
        OpenComparisonFile(path);
}

void CAppDocuments::OpenRecentComparisonFile(size_t index) {
    CRecentFileListEx& list = m_app.RecentComparisonFiles();
    if (index >= list.Size()) return;
    // Copied before opening, because opening may change the list and move or drop the entry at
    // this index.
    const std::string path = list[index];
    if (!OpenComparisonFile(path)) RemoveEntry(list, path);
}

void CAppDocuments::OpenRecentFile(size_t index) {
    CRecentFileListEx& list = m_app.RecentFiles();
    if (index >= list.Size()) return;
    const std::string path = list[index];
    if (!OpenFileDocument(path, CDocManagerEx::kAutomatic, false)) RemoveEntry(list, path);
}

void CAppDocuments::ShowHelpTopic(const std::string& topic) {
    // The help files are looked up relative to the install directory.
    m_ui.OpenWithSystemHandler(m_app.GetInstallDir() + "/../share/varnaloft/help/" + topic);
}

bool CAppDocuments::LongTitle() const {
    return m_app.GeneralOptions().longTitle;
}

bool CAppDocuments::FileWatch() const {
    return m_app.GeneralOptions().watchFiles;
}

void CAppDocuments::AddToRecentComparisons(const CCompareParams& request) {
    // The list leaves out a request whose side is gone.
    CRecentComparisonList* recent = m_app.RecentComparisons();
    // The application may have no recent comparison list; then nothing is recorded and the start
    // page is not told.
    if (!recent) return;
    recent->Add(request);
    if (CStartPageDocTemplate* kind = StartPageKind()) {
        if (CStartPageDoc* page = kind->Page()) page->RecentComparisonsChanged();
    }
}

void CAppDocuments::AddToRecentComparisonFiles(const std::string& path) {
    m_app.RecentComparisonFiles().AddIfExists(path);
}

void CAppDocuments::AddToRecentFiles(const std::string& path) {
    m_app.RecentFiles().AddIfExists(path);
}

void CAppDocuments::ComparisonLoaded(CCompareDocument& document) {
    // A comparison that loads again (a reload) keeps its row.
    if (std::find(m_comparisons.begin(), m_comparisons.end(), &document) != m_comparisons.end())
        return ComparisonResultChanged(document);
    // Rows are appended, which keeps them in the order the comparisons first loaded.
    m_comparisons.push_back(&document);
    if (m_observer) m_observer(document, ComparisonChange::kAdded);
}

void CAppDocuments::ComparisonResultChanged(CCompareDocument& document) {
    if (m_observer) m_observer(document, ComparisonChange::kResultChanged);
}

void CAppDocuments::ComparisonClosed(CCompareDocument& document) {
    // std::erase returns the number removed, so the observer hears of a removal only for a
    // document that was listed.
    if (std::erase(m_comparisons, &document) > 0 && m_observer)
        m_observer(document, ComparisonChange::kRemoved);
}

bool CAppDocuments::SaveComparisonList() {
    // Checked again because the method can be called directly, not only through the enabled
    // command.
    if (!CanSaveComparisonList()) return false;
    FileDialogRequest dialog = ComparisonFileDialog();
    const std::string path = m_ui.SaveFileDialog(dialog);
    if (path.empty()) return false;
    CComparisonFile::Requests requests;
    for (const CCompareDocument* document : m_comparisons)
        if (document->Request()) requests.push_back(document->Request()->Clone());
    if (!CComparisonFile(m_app.FolderOptionsEx()).Write(path, requests)) {
        m_ui.MessageBox(FormatMessage(kCannotCreateFileMessage, path), kOk, kIconError);
        return false;
    }
    AddToRecentComparisonFiles(path);
    return true;
}

bool CAppDocuments::WriteComparisonFile(const std::string& path, const CCompareParams& request) {
    CComparisonFile::Requests requests;
    // A single cloned request, written in the same format as a saved comparison list.
    requests.push_back(request.Clone());
    return CComparisonFile(m_app.FolderOptionsEx()).Write(path, requests);
}

std::string CAppDocuments::InstallDir() const {
    return m_app.GetInstallDir();
}

}  // namespace vl

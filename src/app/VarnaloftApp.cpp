#include "app/VarnaloftApp.h"

#include "app/BinaryCompareParams.h"
#include "app/CommandLine.h"
#include "app/ComparisonFileRecent.h"
#include "app/DocumentOpener.h"
#include "folder/FolderCompareParams.h"
#include "app/InstallDir.h"
#include "textcompare/TextCompareParams.h"
#include "textcompare/TextComparer.h"
#include "platform/CodePages.h"
#include "platform/FileStatus.h"
#include "platform/SystemError.h"

#include <cerrno>
#include <cstdio>

namespace vl {

namespace {

constexpr const char* kSettings = "Settings";

// Exit has nobody left to ask: what could not be saved is said on standard error, with the
// system's reason when the failed write left one in errno.
void ReportUnsaved(const char* what, const std::string& path) {
    const int error = errno;
    std::fprintf(stderr, "varnaloft: cannot save the %s in %s%s%s\n", what, path.c_str(),
                 error ? ": " : "", error ? SystemErrorText(error).c_str() : "");
}

}  // namespace

std::unique_ptr<CCompareParams> BuildRequest(const CCommandLine& line,
                                             const CTextCompareOptions& textDefaults,
                                             const CFolderCompareOptions& folderDefaults,
                                             const CFolderCompareOptionsEx& folderExtended) {
    std::unique_ptr<CCompareParams> request;
    switch (line.kind) {
        case CCommandOptions::kText: {
            auto text = std::make_unique<CTextCompareParams>(textDefaults.defaultMethods);
            if (line.textMethod != 0) text->options = line.textMethod;
            text->pattern = line.pattern;
            request = std::move(text);
            break;
        }
        case CCommandOptions::kBinary:
            request = std::make_unique<CBinaryCompareParams>();
            break;
        case CCommandOptions::kFolder: {
            auto folder = std::make_unique<CFolderCompareParams>(
                NewFolderRequest(folderDefaults, folderExtended));
            if (line.folderMethod != 0) folder->method = line.folderMethod;
            folder->options = line.folderOptions;
            static_cast<CFileFiltersEx&>(*folder) = line.filters;
            request = std::move(folder);
            break;
        }
        default:
            return nullptr;
    }
    for (int side = 0; side < 2 && side < line.pathCount; ++side) {
        request->sides[side].path = line.paths[side];
        request->sides[side].readOnly = line.readOnly[side];
    }
    return request;
}

CVarnaloftApp::CVarnaloftApp(std::unique_ptr<CSettingsStore> store)
    : m_store(store ? std::move(store) : std::make_unique<CSettingsStore>()),
      m_recentFiles(kRecentFiles),
      m_recentComparisonFiles(kRecentComparisonFiles),
      m_readComparisons(RecentComparisonsReader(m_folderOptionsEx)),
      m_writeComparisons(RecentComparisonsWriter()) {}

CVarnaloftApp::~CVarnaloftApp() = default;

CTextComparer& CVarnaloftApp::TextComparer() {
    if (!m_textComparer) {
        // Outside start-up..exit there is no editor; its default colours serve.
        static const CSyntaxColors plainColors;
        const CSyntaxColors& syntax = m_editor ? *m_editor : plainColors;
        m_textComparer = std::make_unique<CTextComparer>(m_textOptions, syntax);
    }
    m_textComparer->Colors().LoadColors(*m_store);
    return *m_textComparer;
}

void CVarnaloftApp::SetComparisonFileIO(CRecentComparisonList::Reader reader,
                                        CRecentComparisonList::Writer writer) {
    m_readComparisons = std::move(reader);
    m_writeComparisons = std::move(writer);
}

std::string CVarnaloftApp::GetInstallDir() {
    return ResolveInstallDir(*m_store, RunningProgramFolder());
}

CCommandLineDefaults CVarnaloftApp::CommandLineDefaults() const {
    CCommandLineDefaults defaults;
    defaults.folderMethod = m_folderOptions.defaultMethods;
    defaults.textMethod = m_textOptions.defaultMethods;
    defaults.filters = m_folderOptions.defaultFilters;
    defaults.pattern = m_textOptions.defaultRegExp;
    return defaults;
}

bool CVarnaloftApp::StartUp(const std::vector<std::string>& arguments, CDocumentOpener* opener) {
    m_opener = opener;
    if (!LoadSettings() || !StartWindows()) return false;
    // From here on the exit sequence writes the settings back; a start that failed writes
    // nothing.
    m_started = true;
    if (m_generalOptions.maxMRU > 0) {
        m_recentComparisons = std::make_unique<CRecentComparisonList>(
            CRecentComparisonList::DefaultPath(), static_cast<size_t>(m_generalOptions.maxMRU));
        // A file that is there but cannot be read (damaged, or written by a later version) is
        // kept as it is: writing the list back at exit would replace it with this run's few
        // comparisons. A missing file is simply a first start.
        FileStatus status;
        m_keepRecentFile = !m_recentComparisons->Read(m_readComparisons) &&
                           GetFileStatus(m_recentComparisons->Path(), status);
        if (m_keepRecentFile) {
            std::fprintf(stderr,
                         "varnaloft: %s cannot be read as a comparison file; it is kept, and the "
                         "recent comparisons of this run are not saved\n",
                         m_recentComparisons->Path().c_str());
        }
    }
    if (m_generalOptions.showStartPage && m_opener) m_opener->OpenStartPage();
    ProcessCommandLine(arguments);
    if (m_opener) m_opener->ShowMainWindow();
    return true;
}

bool CVarnaloftApp::LoadSettings() {
    // One parse of the settings file for the whole start-up, however many values it reads.
    CSettingsStore::Batch batch(*m_store);
    // The file manager extension finds the program through this value.
    GetInstallDir();
    m_recentFiles.Read(*m_store);
    m_previewPages = m_store->GetProfileInt(kSettings, "PreviewPages", 0);
    m_recentComparisonFiles.Read(*m_store);
    m_uiLanguage = m_store->GetProfileInt(kSettings, "UILanguage", -1);
    // The hex editor, binary and file comparer options join this order as they come.
    if (!m_generalOptions.Load(*m_store) || !LoadEditor()) return false;
    return m_folderOptions.Load(*m_store) && m_folderOptionsEx.Load(*m_store) &&
           m_textOptions.Load(*m_store);
}

bool CVarnaloftApp::StartWindows() {
    if (!m_opener) return true;
    m_opener->RegisterDocumentKinds();
    if (!m_opener->CreateMainWindow()) return false;
    m_opener->RegisterComparisonFileType();
    return true;
}

bool CVarnaloftApp::OnIdle() {
    if (!m_pendingRecompare) return false;
    m_pendingRecompare = false;
    if (m_opener) m_opener->RunPendingRecomparisons();
    return true;
}

bool CVarnaloftApp::LoadEditor() {
    m_editor = std::make_unique<CSyntaxEditor>();
    if (!m_editor->Load(*m_store)) return false;
    // Text in memory is in the code page the user chose for the editor.
    SetDefaultCodePage(m_editor->defaultCodePage);
    return true;
}

void CVarnaloftApp::ShutDown() {
    if (!m_started) return;
    m_started = false;
    if (m_recentComparisons) {
        errno = 0;
        if (!m_keepRecentFile && !m_recentComparisons->Write(m_writeComparisons))
            ReportUnsaved("recent comparisons", m_recentComparisons->Path());
        m_recentComparisons.reset();
    }
    // One replace of the settings file for the whole exit.
    m_store->BeginBatch();
    m_recentComparisonFiles.Write(*m_store);
    m_generalOptions.Save(*m_store);
    if (m_editor) {
        m_editor->Save(*m_store);
        m_textComparer.reset();  // it reads the editor's colours
        m_editor.reset();
    }
    m_recentFiles.Write(*m_store);
    if (m_previewPages != 0) m_store->WriteProfileInt(kSettings, "PreviewPages", m_previewPages);
    // The default comparison options are written as their owners go away, after the exit
    // sequence proper.
    m_folderOptions.Save(*m_store);
    m_folderOptionsEx.Save(*m_store);
    m_textOptions.Save(*m_store);
    errno = 0;
    if (!m_store->EndBatch()) ReportUnsaved("settings", m_store->FilePath());
}

bool CVarnaloftApp::ProcessCommandLine(const std::vector<std::string>& arguments) {
    CCommandLine line;
    line.ParseArguments(arguments, CommandLineDefaults());
    Dispatch(line);
    return true;
}

void CVarnaloftApp::Dispatch(const CCommandLine& line) {
    if (!m_opener) return;
    switch (line.command) {
        case CCommandOptions::kHelp:
            m_opener->ShowHelpTopic("command_line.html");
            break;
        case CCommandOptions::kCompare:
            if (auto request =
                    BuildRequest(line, m_textOptions, m_folderOptions, m_folderOptionsEx))
                m_opener->OpenComparison(*request);
            break;
        case CCommandOptions::kEdit:
            if (line.pathCount > 0) {
                const int hint = line.kind == CCommandOptions::kText ? CDocumentOpener::kText
                                 : line.kind == CCommandOptions::kBinary
                                     ? CDocumentOpener::kBinary
                                     : CDocumentOpener::kAutomatic;
                m_opener->OpenFileForEditing(line.paths[0], hint, line.readOnly[0] != 0);
            } else if (line.kind == CCommandOptions::kBinary) {
                m_opener->NewBinaryFile();
            } else {
                m_opener->NewTextFile();
            }
            break;
        case CCommandOptions::kOpen:
            if (line.pathCount > 0) m_opener->OpenPath(line.paths[0]);
            break;
        default:
            break;
    }
}

}  // namespace vl

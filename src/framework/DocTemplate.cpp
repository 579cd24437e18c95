/*
 * Implements the document kinds: a kind builds a document through its factory, asks the host's
 * user-interface services for a frame, and keeps both in m_open until the document is closed or
 * destroyed. The comparison and editor kinds open documents the same way: CreateDocumentAndFrame,
 * then their own load, then ShowFrame. When the load fails they call Destroy instead, so the
 * failed document leaves nothing in m_open. Broadcasts and bulk closing loop over a snapshot taken
 * by Documents(), so m_open may shrink while they run.
 */
#include "framework/DocTemplate.h"

#include <algorithm>

#include "framework/CompareDocument.h"
#include "framework/CompareParams.h"
#include "framework/DocumentHost.h"
#include "framework/EditDocument.h"
#include "framework/Frame.h"
#include "framework/FrameworkMessages.h"
#include "framework/View.h"

namespace vl {

const char* DocumentKindName(DocumentKind kind) {
    // The names follow the enumerators' order, so kTextCompare (5) gives "Text comparison"; a kind
    // added to the enum needs its name here at the same position.
    static constexpr const char* kNames[kDocumentKindCount] = {
        "Start page", "Folder comparison", "Binary comparison",
        "Binary editor", "Text editor", "Text comparison"};
    return kNames[static_cast<int>(kind)];
}

CCommonDocTemplate::CCommonDocTemplate(DocumentKind kind, CDocumentHost& host, Factory factory)
    : m_kind(kind), m_host(host), m_factory(std::move(factory)) {}

CCommonDocTemplate::~CCommonDocTemplate() {
    // The program's exit has asked its questions already.
    CloseAllDocuments(/*ask=*/false);
}

// The pointers stay owned by m_open; the copy lets callers close documents while they walk the
// list.
std::vector<CDocument*> CCommonDocTemplate::Documents() const {
    std::vector<CDocument*> documents;
    for (const Open& open : m_open)
        documents.push_back(open.document.get());
    return documents;
}

void CCommonDocTemplate::ForEachDocument(const std::function<void(CDocument&)>& call) const {
    for (CDocument* document : Documents())
        call(*document);
}

void CCommonDocTemplate::BroadcastSettingsChanged() {
    // A null sender means no view is skipped, so every view of every open document gets
    // kHintSettings.
    ForEachDocument([](CDocument& document) { document.UpdateAllViews(nullptr, kHintSettings); });
}

bool CCommonDocTemplate::Activate(CDocument& document) {
    if (!document.Frame()) return false;
    document.Frame()->Activate();
    return true;
}

CDocument* CCommonDocTemplate::CreateDocumentAndFrame() {
    // An empty factory, or one that returns null, ends in the same failure message as a frame that
    // could not be made.
    std::unique_ptr<CDocument> document = m_factory ? m_factory(m_host) : nullptr;
    std::unique_ptr<CFrame> frame = document ? m_host.UI().CreateFrame(*document) : nullptr;
    if (!frame) {
        m_host.UI().MessageBox(kFailedToCreateDocument, kOk, kIconError);
        return nullptr;
    }
    // The back pointers are set only once both objects exist; m_frame does not own the frame,
    // which the Open entry owns.
    document->m_template = this;
    document->m_frame = frame.get();
    // Appending keeps m_open oldest first, the order Documents() promises.
    m_open.push_back({std::move(document), std::move(frame)});
    // The local pointer was moved from, so the result is read back from the stored entry.
    return m_open.back().document.get();
}

void CCommonDocTemplate::ShowFrame(CDocument& document, bool visible) {
    if (document.Frame()) {
        document.Frame()->SetTitle(document.GetTitle());
        document.Frame()->Show(visible);
    }
}

void CCommonDocTemplate::Destroy(CDocument& document) {
    const auto found = std::find_if(m_open.begin(), m_open.end(),
                                    [&](const Open& open) { return open.document.get() == &document; });
    if (found == m_open.end()) return;
    // The entry is moved out before erase so the document and frame outlive the vector update; the
    // document is destroyed when closing leaves scope.
    Open closing = std::move(*found);
    m_open.erase(found);
    // Cleared first so the document never points at a frame that is being destroyed.
    closing.document->m_frame = nullptr;
    closing.frame.reset();  // its views detach from the document
}

bool CCommonDocTemplate::CloseDocument(CDocument& document, bool ask) {
    // With ask false the close question is skipped and unsaved changes are dropped.
    if (ask && !document.SaveModified()) return false;
    document.OnCloseDocument();
    Destroy(document);
    return true;
}

bool CCommonDocTemplate::CloseAllDocuments(bool ask) {
    for (CDocument* document : Documents())
        if (!CloseDocument(*document, ask)) return false;
    return true;
}

bool CCommonDocTemplate::SaveAllModified() {
    bool saved = true;
    // Does not stop at a failure: every modified document gets a save attempt, and any failure
    // makes the result false.
    ForEachDocument([&](CDocument& document) {
        if (document.IsModified() && !document.DoSave()) saved = false;
    });
    return saved;
}

int CCompareDocTemplate::FindComparison(const CCompareParams& request,
                                        CCompareDocument** found) const {
    for (CDocument* document : Documents()) {
        // Relies on the kind's factory making only CCompareDocument objects.
        auto* comparison = static_cast<CCompareDocument*>(document);
        // Documents with no request yet are skipped; the first match in oldest-first order wins.
        if (comparison->Request() && comparison->Request()->IsSameRequest(request)) {
            if (found) *found = comparison;
            return kComparisonFound;
        }
    }
    // On no match *found is left untouched.
    return 0;
}

CCompareDocument* CCompareDocTemplate::OpenComparison(const CCompareParams& request,
                                                      const std::string& comparisonFile,
                                                      bool visible) {
    CDocument* created = CreateDocumentAndFrame();
    if (!created) return nullptr;
    auto* document = static_cast<CCompareDocument*>(created);
    // The wait cursor lasts until the function returns, across loading and showing.
    CWaitCursor wait(Host().UI());
    if (!comparisonFile.empty()) {
        document->SetPathName(comparisonFile);
        Host().AddToRecentComparisonFiles(comparisonFile);
    }
    if (!document->OpenRequest(request)) {
        // Nothing of a comparison that did not load stays open, nor joins the recent ones.
        Destroy(*document);
        return nullptr;
    }
    // The frame is made hidden and shown only after the request loaded.
    ShowFrame(*document, visible);
    return document;
}

void CCompareDocTemplate::CopyAllPaths() {
    for (CDocument* document : Documents()) static_cast<CCompareDocument*>(document)->CopyPaths();
}

void CCompareDocTemplate::RefreshAll() {
    for (CDocument* document : Documents()) static_cast<CCompareDocument*>(document)->Refresh();
}

CEditDocTemplate::CEditDocTemplate(DocumentKind kind, CDocumentHost& host, Factory factory,
                                   std::string fileFilter)
    : CCommonDocTemplate(kind, host, std::move(factory)), m_fileFilter(std::move(fileFilter)) {}

CEditDocument* CEditDocTemplate::FindDocument(const std::string& path) const {
    // An empty path never matches, so untitled documents are never found by path.
    for (CDocument* document : Documents())
        if (!path.empty() && IsSamePath(document->GetPathName(), path))
            return static_cast<CEditDocument*>(document);
    return nullptr;
}

CEditDocument* CEditDocTemplate::OpenDocumentFile(const std::string& path, bool readOnly) {
    CDocument* created = CreateDocumentAndFrame();
    if (!created) return nullptr;
    auto* document = static_cast<CEditDocument*>(created);
    CWaitCursor wait(Host().UI());
    if (!document->OpenDocument(path)) {
        Destroy(*document);
        return nullptr;
    }
    // Read-only is applied after the load, so LoadFile always runs with the flag it had before.
    if (readOnly) document->SetReadOnly(true);
    ShowFrame(*document, true);
    return document;
}

std::string CEditDocTemplate::PromptFileName(const std::string& initialPath) {
    FileDialogRequest dialog;
    dialog.filter = m_fileFilter;
    dialog.initialPath = initialPath;
    dialog.filterIndex = m_filterIndex;
    const std::string path = Host().UI().SaveFileDialog(dialog);
    // A cancelled dialog leaves the remembered filter index as it was; a chosen file keeps the
    // index read back from the dialog for the next prompt.
    if (!path.empty()) m_filterIndex = dialog.filterIndex;
    return path;
}

}  // namespace vl

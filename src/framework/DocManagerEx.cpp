/*
 * Keeps one template per document kind in an array indexed by the kind's number, and opens
 * documents through them. Each opening call first looks up the kind. An unregistered kind is
 * reported in a message box and yields null. The call then activates a document already showing
 * the request or path, or else lets the kind open a new one. Operations on all documents walk the
 * kinds in array order and skip empty slots.
 */
#include "framework/DocManagerEx.h"

#include "framework/CompareDocument.h"
#include "framework/CompareParams.h"
#include "framework/DocumentHost.h"
#include "framework/EditDocument.h"
#include "framework/FrameworkMessages.h"
#include "framework/UIServices.h"

namespace vl {

namespace {

// The detector's code for a binary file, as DetectKind defines it.
constexpr int kDetectedBinary = 2;

DocumentKind CompareKindOf(int requestKind) {
    switch (requestKind) {
        case CCompareParams::kText:
            return DocumentKind::kTextCompare;
        case CCompareParams::kBinary:
            return DocumentKind::kBinaryCompare;
        // Any request kind other than 1 or 2 is handled as a folder comparison.
        default:
            return DocumentKind::kFolderCompare;
    }
}

}  // namespace

CDocManagerEx::CDocManagerEx(CDocumentHost& host, DetectKind detectKind)
    : m_host(host), m_detectKind(std::move(detectKind)) {}

CDocManagerEx::~CDocManagerEx() = default;

void CDocManagerEx::AddDocTemplate(std::unique_ptr<CCommonDocTemplate> kind) {
    const int index = static_cast<int>(kind->Kind());
    // A second template of the same kind replaces, and so destroys, the first.
    m_kinds[index] = std::move(kind);
}

CCommonDocTemplate* CDocManagerEx::Template(DocumentKind kind) const {
    return m_kinds[static_cast<int>(kind)].get();
}

CCompareDocTemplate* CDocManagerEx::CompareTemplate(int requestKind) const {
    return static_cast<CCompareDocTemplate*>(Template(CompareKindOf(requestKind)));
}

CCommonDocTemplate* CDocManagerEx::Available(DocumentKind kind) const {
    CCommonDocTemplate* found = Template(kind);
    if (!found)
        m_host.UI().MessageBox(FormatMessage(kKindNotAvailable, DocumentKindName(kind)), kOk,
                               kIconInformation);
    return found;
}

std::string CDocManagerEx::DoPromptFileName(CCommonDocTemplate& asking,
                                            const std::string& initialPath) {
    // Only the two editor kinds have a file dialog; the cast below depends on that.
    if (asking.Kind() != DocumentKind::kTextEdit && asking.Kind() != DocumentKind::kBinaryEdit)
        return std::string();
    return static_cast<CEditDocTemplate&>(asking).PromptFileName(initialPath);
}

CCompareDocument* CDocManagerEx::OpenComparison(const CCompareParams& request,
                                                const std::string& comparisonFile) {
    auto* kind = static_cast<CCompareDocTemplate*>(Available(CompareKindOf(request.kind)));
    if (!kind) return nullptr;
    CCompareDocument* open = nullptr;
    // An equal request that is already open is activated instead of being opened a second time.
    if (kind->FindComparison(request, &open) == kComparisonFound) {
        kind->Activate(*open);
        return open;
    }
    return kind->OpenComparison(request, comparisonFile, /*visible=*/true);
}

CCompareDocument* CDocManagerEx::OpenComparisonAsText(const CCompareParams& textRequest,
                                                      const CCompareParams& binaryRequest,
                                                      bool knownBinary) {
    if (!knownBinary) return OpenComparison(textRequest);
    // Any answer other than Yes gives no document.
    if (m_host.UI().MessageBox(kBinaryAsTextQuestion, kYesNo, kIconQuestion) != kAnswerYes)
        return nullptr;
    return OpenComparison(binaryRequest);
}

CDocument* CDocManagerEx::OpenInEditor(DocumentKind kind, const std::string& path,
                                       bool readOnly) {
    auto* editor = static_cast<CEditDocTemplate*>(Available(kind));
    if (!editor) return nullptr;
    if (CEditDocument* open = editor->FindDocument(path)) {
        editor->Activate(*open);
        // Read-only is only ever switched on here; an open document asked for without readOnly
        // keeps its current state.
        if (readOnly) open->SetReadOnly(true);
        return open;
    }
    return editor->OpenDocumentFile(path, readOnly);
}

CDocument* CDocManagerEx::OpenFileForEditing(const std::string& path, int kindHint,
                                             bool readOnly) {
    bool text;
    if (kindHint == kAutomatic)
        text = m_detectKind(path) == 1;
    else
        text = kindHint == kText;
    return OpenInEditor(text ? DocumentKind::kTextEdit : DocumentKind::kBinaryEdit, path,
                        readOnly);
}

CDocument* CDocManagerEx::OpenTextFile(const std::string& path, bool readOnly) {
    // Unlike OpenFileForEditing, only a binary result redirects: a path that tests -1 still opens
    // in the text editor. An empty path skips detection and makes a new document.
    if (!path.empty() && m_detectKind(path) == kDetectedBinary)
        return OpenBinaryFile(path, readOnly);
    return OpenInEditor(DocumentKind::kTextEdit, path, readOnly);
}

CDocument* CDocManagerEx::OpenBinaryFile(const std::string& path, bool readOnly) {
    return OpenInEditor(DocumentKind::kBinaryEdit, path, readOnly);
}

bool CDocManagerEx::Activate(CDocument& document) {
    return document.Template() && document.Template()->Activate(document);
}

bool CDocManagerEx::CloseAllDocuments(bool ask) {
    for (const auto& kind : m_kinds)
        if (kind && !kind->CloseAllDocuments(ask)) return false;
    return true;
}

bool CDocManagerEx::CloseAllDocumentsBut(CDocument& keep) {
    // The documents are gathered first, so none is closed while the kinds' lists are being walked.
    std::vector<CDocument*> others;
    ForEachDocument([&](CDocument& document) {
        if (&document != &keep) others.push_back(&document);
    });
    for (CDocument* document : others)
        if (!document->Template()->CloseDocument(*document)) return false;
    return true;
}

void CDocManagerEx::ForEachDocument(const std::function<void(CDocument&)>& call) const {
    for (const auto& kind : m_kinds)
        if (kind) kind->ForEachDocument(call);
}

void CDocManagerEx::OnFileWatchChanged() {
    ForEachDocument([](CDocument& document) { document.OnFileWatchChanged(); });
}

void CDocManagerEx::OnLongTitleChanged() {
    ForEachDocument([](CDocument& document) { document.UpdateTitle(); });
}

}  // namespace vl

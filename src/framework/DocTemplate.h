#pragma once
// Document kinds: each makes the documents of one kind, owns them with their frames while they
// are open, closes them, and broadcasts to them. Comparison kinds open requests (activating a
// document that already shows an equal one); editor kinds open files and ask for file names.
//
//     CCompareDocTemplate text(DocumentKind::kTextCompare, host,
//                              [](CDocumentHost& h) { return std::make_unique<CTextCompareDoc>(h); });
//     text.OpenComparison(request, "", /*visible=*/true);

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Commands.h"
#include "framework/UIServices.h"

namespace vl {

class CCompareDocument;
class CCompareParams;
class CDocument;
class CDocumentHost;
class CEditDocument;
class CFrame;

// The six kinds in the order they are registered.
enum class DocumentKind : int {
    kStartPage = 0,
    kFolderCompare,
    kBinaryCompare,
    kBinaryEdit,
    kTextEdit,
    kTextCompare,
};
constexpr int kDocumentKindCount = 6;
// "Text comparison", ...: the kind's name in messages.
const char* DocumentKindName(DocumentKind kind);

class CCommonDocTemplate : public CCommandTarget {
public:
    using Factory = std::function<std::unique_ptr<CDocument>(CDocumentHost&)>;

    CCommonDocTemplate(DocumentKind kind, CDocumentHost& host, Factory factory);
    ~CCommonDocTemplate() override;
    CCommonDocTemplate(const CCommonDocTemplate&) = delete;
    CCommonDocTemplate& operator=(const CCommonDocTemplate&) = delete;

    DocumentKind Kind() const { return m_kind; }
    CDocumentHost& Host() const { return m_host; }

    // The open documents, oldest first.
    std::vector<CDocument*> Documents() const;
    // Brings the document's frame to the front; false when it has none.
    bool Activate(CDocument& document);
    // Closes the document: asks the close question unless told not to, lets the document go,
    // destroys its frame and the document. False when the user chose to keep it open.
    bool CloseDocument(CDocument& document, bool ask = true);
    // False when the user kept one of them open.
    bool CloseAllDocuments(bool ask = true);
    // Calls the function for every open document.
    void ForEachDocument(const std::function<void(CDocument&)>& call) const;
    // Pushes changed settings to every open view (OnUpdate with kHintSettings).
    void BroadcastSettingsChanged();
    // Saves every modified document (each modified side of a comparison); false when one was
    // not saved.
    bool SaveAllModified();

protected:
    // A new document with its frame, held by the kind but not loaded; none (after "Failed to
    // create empty document.") when either cannot be made.
    CDocument* CreateDocumentAndFrame();
    // Shows the frame of a document that loaded.
    void ShowFrame(CDocument& document, bool visible);
    // Destroys the frame (detaching its views) and the document, without the close steps: for a
    // document that did not load.
    void Destroy(CDocument& document);

private:
    struct Open {
        std::unique_ptr<CDocument> document;
        std::unique_ptr<CFrame> frame;
    };

    DocumentKind m_kind;
    CDocumentHost& m_host;
    Factory m_factory;
    std::vector<Open> m_open;
};

// Result of FindComparison when an open document shows an equal request.
constexpr int kComparisonFound = 5;

class CCompareDocTemplate : public CCommonDocTemplate {
public:
    using CCommonDocTemplate::CCommonDocTemplate;

    // Opens the request in a new document: with a comparison-file path the document records it
    // (and it joins the recent comparison files). None when it could not be made or loaded;
    // nothing then stays open.
    CCompareDocument* OpenComparison(const CCompareParams& request,
                                     const std::string& comparisonFile, bool visible);
    // kComparisonFound and the document when an open one shows an equal request, else 0.
    int FindComparison(const CCompareParams& request, CCompareDocument** found) const;
    // The kind's two broadcasts to every open comparison: both paths to the clipboard (the
    // last document's stay there), and a refresh.
    void CopyAllPaths();
    void RefreshAll();
};

class CEditDocTemplate : public CCommonDocTemplate {
public:
    // The file dialog's filters: the syntax table's list for text, all files for binary.
    CEditDocTemplate(DocumentKind kind, CDocumentHost& host, Factory factory,
                     std::string fileFilter);

    CEditDocument* FindDocument(const std::string& path) const;
    // Opens the path (empty: a new document); read-only when asked. None when it could not be
    // opened; nothing then stays open.
    CEditDocument* OpenDocumentFile(const std::string& path, bool readOnly);
    // Asks for a file name to save to, starting at the filter last used; empty when cancelled.
    std::string PromptFileName(const std::string& initialPath);

private:
    std::string m_fileFilter;
    int m_filterIndex = 0;
};

}  // namespace vl

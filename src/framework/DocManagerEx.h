#pragma once
// The document manager: the registered kinds and the opening operations on top of them (open a
// comparison or activate the one already showing it, open a file in the text or hex editor, new
// files), and the routing of file-name questions to the editor kinds' dialogs. A kind that has
// not been registered says so instead of opening anything.
//
//     CDocManagerEx manager(host, detectFileKind);
//     manager.AddDocTemplate(std::make_unique<CCompareDocTemplate>(DocumentKind::kTextCompare, ...));
//     manager.OpenComparison(request);

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "framework/DocTemplate.h"

namespace vl {

// The kinds' header declares the documents and requests this one names.
class CDocManagerEx {
public:
    // 1 text, 2 binary, -1 missing or unreadable (which counts as not text).
    using DetectKind = std::function<int(const std::string& path)>;
    // Kind hints of OpenFileForEditing.
    enum KindHint { kAutomatic = 0, kText = 1, kBinary = 2 };

    CDocManagerEx(CDocumentHost& host, DetectKind detectKind);
    ~CDocManagerEx();

    // Registers the kind (one per kind; a second replaces the first).
    void AddDocTemplate(std::unique_ptr<CCommonDocTemplate> kind);
    CCommonDocTemplate* Template(DocumentKind kind) const;
    // The comparison kind of a request kind (1 text, 2 binary, 3 folder); none when it is not
    // registered.
    CCompareDocTemplate* CompareTemplate(int requestKind) const;

    // A file name from the dialog of the asking editor kind; refused (empty) for other kinds.
    std::string DoPromptFileName(CCommonDocTemplate& asking, const std::string& initialPath);

    // Activates the document that shows an equal request, or opens a new one.
    CCompareDocument* OpenComparison(const CCompareParams& request,
                                     const std::string& comparisonFile = std::string());
    // The text request, or after "Binary file(s) cannot compare as text.\nCompare as binary?"
    // the binary one (Yes) or nothing (No) when the pair is known to be binary.
    CCompareDocument* OpenComparisonAsText(const CCompareParams& textRequest,
                                           const CCompareParams& binaryRequest,
                                           bool knownBinary);
    CDocument* OpenFileForEditing(const std::string& path, int kindHint, bool readOnly);
    // An empty path makes a new document; a text file that tests binary opens in the hex editor.
    CDocument* OpenTextFile(const std::string& path, bool readOnly);
    CDocument* OpenBinaryFile(const std::string& path, bool readOnly);
    CDocument* NewTextFile() { return OpenTextFile(std::string(), false); }
    CDocument* NewBinaryFile() { return OpenBinaryFile(std::string(), false); }

    bool Activate(CDocument& document);
    // Asks each document's close question; false when the user kept one open.
    bool CloseAllDocuments(bool ask = true);
    // Closes every other document of every kind, each with its own question; false when the
    // user kept one open (the rest then stay open too).
    bool CloseAllDocumentsBut(CDocument& keep);
    // Every open document: "FileWatch" changed, or "LongTitle" changed.
    void OnFileWatchChanged();
    void OnLongTitleChanged();

private:
    // The registered kind; none (after saying so) when it is not.
    CCommonDocTemplate* Available(DocumentKind kind) const;
    CDocument* OpenInEditor(DocumentKind kind, const std::string& path, bool readOnly);
    void ForEachDocument(const std::function<void(CDocument&)>& call) const;

    CDocumentHost& m_host;
    DetectKind m_detectKind;
    std::array<std::unique_ptr<CCommonDocTemplate>, kDocumentKindCount> m_kinds;
};

}  // namespace vl

/*
 * Backs the start page. CStartPageDoc reads the recent comparisons through a callback that may
 * yield no list, opens an entry by passing a copy of its request to the open callback, and redraws
 * all its views when the list changes. CStartPageDocTemplate reuses the first open page; otherwise
 * it creates a document and frame, sets the path, shows the frame and only then fills the views.
 */
#include "app/StartPageDoc.h"

#include "framework/View.h"
#include "platform/FileStatus.h"

namespace vl {

CStartPageDoc::CStartPageDoc(CDocumentHost& host, RecentList recent, OpenRequest open)
    : CDocument(host), m_recent(std::move(recent)), m_open(std::move(open)) {
    SetTitle(kTitle);
}

const CRecentComparisonList::Requests& CStartPageDoc::Entries() const {
    // The returned reference must outlive the call, so the no-list case returns a static empty
    // list.
    static const CRecentComparisonList::Requests kNone;
    const CRecentComparisonList* list = m_recent();
    return list ? list->Entries() : kNone;
}

void CStartPageDoc::OpenEntry(size_t index) {
    const CRecentComparisonList::Requests& entries = Entries();
    if (index >= entries.size()) return;
    // Opening may reorder the list (a comparison that closes joins it again): open a copy.
    const std::unique_ptr<CCompareParams> request = entries[index]->Clone();
    m_open(*request);
}

void CStartPageDoc::ShowRecentFile() {
    const CRecentComparisonList* list = m_recent();
    const std::string path = list ? list->Path() : CRecentComparisonList::DefaultPath();
    FileStatus status;
    // The path is set only when the file exists; setting the title afterwards keeps the page named
    // kTitle.
    if (GetFileStatus(path, status)) CDocument::SetPathName(path);
    SetTitle(kTitle);
}

void CStartPageDoc::RecentComparisonsChanged() {
    UpdateAllViews(nullptr, kHintAll);
}

CStartPageDocTemplate::CStartPageDocTemplate(CDocumentHost& host, CStartPageDoc::RecentList recent,
                                             CStartPageDoc::OpenRequest open)
    : CCommonDocTemplate(DocumentKind::kStartPage, host,
                         [recent, open](CDocumentHost& owner) {
                             return std::make_unique<CStartPageDoc>(owner, recent, open);
                         }) {}

CStartPageDoc* CStartPageDocTemplate::Page() const {
    const std::vector<CDocument*> open = Documents();
    // Only the first document counts. The cast holds because this template's factory makes only
    // CStartPageDoc objects.
    return open.empty() ? nullptr : static_cast<CStartPageDoc*>(open.front());
}

CStartPageDoc* CStartPageDocTemplate::OpenStartPage() {
    if (CStartPageDoc* page = Page()) {
        Activate(*page);
        return page;
    }
    // A null document means creation failed; nothing is shown then.
    auto* page = static_cast<CStartPageDoc*>(CreateDocumentAndFrame());
    if (!page) return nullptr;
    page->ShowRecentFile();
    ShowFrame(*page, /*visible=*/true);
    page->RecentComparisonsChanged();
    return page;
}

}  // namespace vl

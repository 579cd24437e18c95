#pragma once
// The start page: a document over the recent comparisons (most recent first), each reopened with
// one command, whose path is the recent comparisons' file "MRU.cmp" when that file exists. It is
// the first document kind; "&Start Page" activates it or opens it.
//
//     CStartPageDoc* page = documents.OpenStartPageDocument();
//     for (const auto& entry : page->Entries()) show(entry->sides[0].path, ...);
//     page->OpenEntry(0);

#include <cstddef>
#include <functional>

#include "app/RecentComparisonList.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"

namespace vl {

class CStartPageDoc : public CDocument {
public:
    // The recent comparisons, or none while "MaxMRU" is 0; and how an entry is opened.
    using RecentList = std::function<CRecentComparisonList*()>;
    using OpenRequest = std::function<void(const CCompareParams&)>;

    static constexpr const char* kTitle = "Start Page";

    CStartPageDoc(CDocumentHost& host, RecentList recent, OpenRequest open);

    // The recent comparisons, most recent first (empty when there are none).
    const CRecentComparisonList::Requests& Entries() const;
    // Opens the entry's comparison (or activates the open one that shows it).
    void OpenEntry(size_t index);
    // Takes the recent comparisons' file as the page's path when it exists.
    void ShowRecentFile();
    // The recent comparisons changed: the views show them again.
    void RecentComparisonsChanged();

    // The page has nothing to save and is never modified.
    bool IsModified() const override { return false; }

private:
    RecentList m_recent;
    OpenRequest m_open;
};

class CStartPageDocTemplate : public CCommonDocTemplate {
public:
    CStartPageDocTemplate(CDocumentHost& host, CStartPageDoc::RecentList recent,
                          CStartPageDoc::OpenRequest open);

    // The open start page, activated; else a new one, with "MRU.cmp" as its path when that file
    // exists. None when it could not be made.
    CStartPageDoc* OpenStartPage();
    // The open start page; none.
    CStartPageDoc* Page() const;
};

}  // namespace vl

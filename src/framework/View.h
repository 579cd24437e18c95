#pragma once
// A view shows a document. The document tells its views of every change and calls them only
// through this interface; it never owns them. The desktop program's views implement it with the
// toolkit; tests use fake views that record what they were asked.

#include <string>

#include "framework/Commands.h"

namespace vl {

class CDocument;

// Hints of OnUpdate; kinds add their own from kHintFirstOwn on.
enum ViewHint : int {
    kHintAll = 0,          // redraw everything
    kHintTitle = 1,        // the document's title changed
    kHintSettings = 2,     // the settings the views show changed
    kHintFirstOwn = 0x100,
};

class CView : public CCommandTarget {
public:
    CView() = default;
    ~CView() override;
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    // None before the view is attached and after its document has closed.
    CDocument* GetDocument() const { return m_document; }

    // The document changed; sender is the view that made the change, or none.
    virtual void OnUpdate(CView* sender, int hint) = 0;
    // A file the document watches was changed by another program (sent to the document's first
    // view): asks "%s is changed, reload it?" and reloads the document on Yes.
    virtual void OnFileChanged(const std::string& path);

private:
    friend class CDocument;
    CDocument* m_document = nullptr;
};

}  // namespace vl

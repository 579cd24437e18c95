#pragma once
// The common base of every document: title, path, modified flag, the attached views, the
// question asked before it closes and the reload asked for by a watched file. A document owns
// its data and never its views; the kind that opened it owns it.

#include <functional>
#include <string>
#include <vector>

#include "framework/Commands.h"

namespace vl {

class CCommonDocTemplate;
class CDocumentHost;
class CFrame;
class CUIServices;
class CView;

class CDocument : public CCommandTarget {
public:
    explicit CDocument(CDocumentHost& host);
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title);
    const std::string& GetPathName() const { return m_path; }
    virtual void SetPathName(const std::string& path);

    virtual bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified);

    void AddView(CView& view);
    void RemoveView(CView& view);
    const std::vector<CView*>& Views() const { return m_views; }
    CView* FirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
    // Tells every view but the sender of a change.
    void UpdateAllViews(CView* sender, int hint);

    // The close question: for a modified document "Save changes to %s?" (Yes, No, Cancel);
    // Yes saves. True when the document may close.
    virtual bool SaveModified();
    // Saves the document to its path; false when it was not saved.
    virtual bool DoSave() { return false; }
    // The document is closing: it lets go of what it registered (watches, the comparisons bar).
    virtual void OnCloseDocument() {}
    // A watched file changed and the user asked for the document to be reloaded.
    virtual void Reload() {}
    // The title follows a changed path, modified state or "LongTitle".
    virtual void UpdateTitle() {}
    // "FileWatch" changed: the document registers or removes its watches.
    virtual void OnFileWatchChanged() {}

    CDocumentHost& Host() const { return m_host; }
    CUIServices& UI() const;
    CCommonDocTemplate* Template() const { return m_template; }
    CFrame* Frame() const { return m_frame; }

protected:
    // The name shown for a path: "Untitled" when empty, the whole path with "LongTitle", else
    // its last component.
    std::string DisplayName(const std::string& path) const;
    // The close question for one file: true when it may close.
    bool AskToSave(const std::string& path, const std::function<bool()>& save);

private:
    friend class CCommonDocTemplate;

    CDocumentHost& m_host;
    CCommonDocTemplate* m_template = nullptr;
    CFrame* m_frame = nullptr;
    std::string m_title;
    std::string m_path;
    bool m_modified = false;
    std::vector<CView*> m_views;
};

}  // namespace vl

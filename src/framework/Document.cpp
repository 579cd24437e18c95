/*
 * Implements the base document. It keeps title, path and modified flag, and keeps a two-way link
 * with its views: each view's m_document and the document's m_views. Changes reach the views
 * through UpdateAllViews. SetPathName and SetModifiedFlag both call the virtual UpdateTitle.
 * CEditDocument's override of UpdateTitle calls SetTitle, which updates the frame and sends
 * kHintTitle. SaveModified and AskToSave make up the close question.
 */
#include "framework/Document.h"

#include <algorithm>

#include "framework/DocumentHost.h"
#include "framework/Frame.h"
#include "framework/FrameworkMessages.h"
#include "framework/UIServices.h"
#include "framework/View.h"

namespace vl {

CDocument::CDocument(CDocumentHost& host) : m_host(host) {}

CDocument::~CDocument() {
    // Views that outlive the document are cut loose, so their destructors do not call RemoveView
    // on a destroyed document.
    for (CView* view : m_views)
        view->m_document = nullptr;
}

CUIServices& CDocument::UI() const {
    return m_host.UI();
}

void CDocument::SetTitle(const std::string& title) {
    // An equal title sends no kHintTitle and does not touch the frame.
    if (title == m_title) return;
    m_title = title;
    if (m_frame) m_frame->SetTitle(title);
    UpdateAllViews(nullptr, kHintTitle);
}

void CDocument::SetPathName(const std::string& path) {
    m_path = path;
    UpdateTitle();
}

void CDocument::SetModifiedFlag(bool modified) {
    if (modified == m_modified) return;
    m_modified = modified;
    UpdateTitle();
}

void CDocument::AddView(CView& view) {
    // A view belongs to at most one document; attaching it here first detaches it from the other
    // one.
    if (view.m_document == this) return;
    if (view.m_document) view.m_document->RemoveView(view);
    m_views.push_back(&view);
    view.m_document = this;
}

void CDocument::RemoveView(CView& view) {
    std::erase(m_views, &view);
    // Clears the view's link only if it points here, so a view already moved elsewhere keeps its
    // new document.
    if (view.m_document == this) view.m_document = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, int hint) {
    // A view may detach itself while it is told.
    const std::vector<CView*> views = m_views;
    // GetDocument() is checked again per view, so views detached by an earlier OnUpdate are
    // skipped.
    for (CView* view : views)
        if (view != sender && view->GetDocument() == this) view->OnUpdate(sender, hint);
}

std::string CDocument::DisplayName(const std::string& path) const {
    if (path.empty()) return kUntitled;
    if (m_host.LongTitle()) return path;
    std::string_view name = path;
    // Trailing slashes go first, then everything up to the last slash: "/home/a/b.txt/" becomes
    // "b.txt". "/" stays "/" because the size checks stop at one character.
    while (name.size() > 1 && name.back() == '/')
        name.remove_suffix(1);
    const size_t slash = name.rfind('/');
    if (slash != std::string_view::npos && name.size() > 1) name.remove_prefix(slash + 1);
    return std::string(name);
}

bool CDocument::AskToSave(const std::string& path, const std::function<bool()>& save) {
    switch (UI().MessageBox(FormatMessage(kSaveChangesQuestion, DisplayName(path)), kYesNoCancel,
                            kIconWarning)) {
        case kAnswerYes:
            return save();
        case kAnswerNo:
            return true;
        // Cancel, or any other answer, keeps the document open.
        default:
            return false;
    }
}

bool CDocument::SaveModified() {
    // An unmodified document closes without a question.
    if (!IsModified()) return true;
    return AskToSave(m_path, [this] { return DoSave(); });
}

CView::~CView() {
    if (m_document) m_document->RemoveView(*this);
}

void CView::OnFileChanged(const std::string& path) {
    CDocument* document = m_document;
    if (!document) return;
    // Only Yes reloads; No leaves the document as it is.
    if (document->UI().MessageBox(FormatMessage(kFileChangedQuestion, path), kYesNo,
                                  kIconQuestion) == kAnswerYes)
        document->Reload();
}

}  // namespace vl

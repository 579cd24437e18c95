#pragma once
// The text editor's view: a text pane over the document's buffer, showing whitespace and line
// endings as the document says, and following a buffer the document replaced (a reload).

#include <memory>

#include "ui/DocumentFrame.h"

namespace vl {

class CSyntaxEditOptions;
class CTextEditDoc;
class CTextPane;

class CTextEditView : public CQtView {
public:
    CTextEditView(CTextEditDoc& document, const CSyntaxEditOptions& options);
    ~CTextEditView() override;

    QWidget* Widget() override;
    CTextPane& Pane() const { return *m_pane; }
    void OnUpdate(CView* sender, int hint) override;

private:
    // The editor settings with the document's display switches.
    void ApplyOptions();

    CTextEditDoc& m_document;
    const CSyntaxEditOptions& m_options;
    std::unique_ptr<CTextPane> m_pane;
};

}  // namespace vl

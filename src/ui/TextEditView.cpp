#include "ui/TextEditView.h"

#include "syntax/SyntaxEditOptions.h"
#include "text/TextEditDoc.h"
#include "ui/TextPane.h"

namespace vl {

CTextEditView::CTextEditView(CTextEditDoc& document, const CSyntaxEditOptions& options)
    : m_document(document), m_options(options), m_pane(std::make_unique<CTextPane>()) {
    ApplyOptions();
    m_pane->SetBuffer(&m_document.Buffer());
}

CTextEditView::~CTextEditView() {
    // The buffer may stay with the document a little longer: it must not tell a pane that is
    // gone.
    m_pane->SetBuffer(nullptr);
}

QWidget* CTextEditView::Widget() {
    return m_pane.get();
}

void CTextEditView::ApplyOptions() {
    CSyntaxEditOptions options = m_options;
    options.whitespace = m_document.ShowWhitespace();
    options.lineEndings = m_document.ShowLineEndings();
    m_pane->SetOptions(options);
}

void CTextEditView::OnUpdate(CView*, int hint) {
    switch (hint) {
        case kHintBufferReplaced:
            m_pane->SetBuffer(&m_document.Buffer());
            break;
        case kHintDisplaySwitches:
        case kHintSettings:
            ApplyOptions();
            break;
        default:
            m_pane->viewport()->update();
            break;
    }
}

}  // namespace vl

#pragma once
// The text editor's view: a text pane over the document's buffer, showing whitespace and line
// endings as the document says, and following a buffer the document replaced (a reload). It
// offers the Export menu: the page of what the pane shows, written behind the processing window.

#include <memory>
#include <string>

#include "ui/DocumentFrame.h"
#include "framework/StatusFields.h"

namespace vl {

class CSyntaxEditor;
class CTextEditDoc;
class CTextPane;
class CUIServices;

class CTextEditView : public CQtView, public CStatusFieldsSource {
public:
    CTextEditView(CTextEditDoc& document, CSyntaxEditor& editor, CUIServices& ui);
    ~CTextEditView() override;

    QWidget* Widget() override;
    CTextPane& Pane() const { return *m_pane; }
    void OnUpdate(CView* sender, int hint) override;
    // While an export reads the buffer on its worker, the reload question waits until it ends:
    // a reload would free the lines under the worker.
    void OnFileChanged(const std::string& path) override;

    // CStatusFieldsSource
    StatusFields CurrentStatusFields() const override;
    void SetStatusListener(std::function<void()> listener) override;

private:
    // The editor settings with the document's display switches.
    void ApplyOptions();
    void Export(bool preview);

    CTextEditDoc& m_document;
    CSyntaxEditor& m_editor;
    CUIServices& m_ui;
    std::unique_ptr<CTextPane> m_pane;
    std::function<void()> m_statusListener;
    bool m_exporting = false;
    std::string m_changedWhileExporting;
};

}  // namespace vl

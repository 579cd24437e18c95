#pragma once
// The application's documents in the desktop program: the opening operations of CAppDocuments,
// with the main window made at its start-up step and the comparisons bar following the
// application's comparisons.

#include <memory>

#include "app/AppDocuments.h"

namespace vl {

class CMainFrame;
class CQtUIServices;

class CDesktopDocuments : public CAppDocuments {
public:
    CDesktopDocuments(CVarnaloftApp& app, CQtUIServices& ui, RegisterKinds registerKinds);
    ~CDesktopDocuments() override;

    // None before the start-up step that makes it.
    CMainFrame* MainFrame() const { return m_frame.get(); }
    // Tests leave the window at its size instead of maximising it.
    void SetShowWindow(bool show) { m_showWindow = show; }

    bool CreateMainWindow() override;
    void ShowMainWindow() override;
    void OpenStartPage() override;
    // The command line's help in a window of its own; no help pages are installed.
    void ShowHelpTopic(const std::string& topic) override;
    // "Compare To..." of an editor: the Compare Files dialog with the editor's file first.
    void CompareFiles(const std::string& firstPath, int requestKind) override;

private:
    CVarnaloftApp& m_app;
    CQtUIServices& m_ui;
    std::unique_ptr<CMainFrame> m_frame;
    bool m_showWindow = true;
};

// The kinds the desktop program has, registered in their order.
CAppDocuments::RegisterKinds DesktopKinds(CVarnaloftApp& app);

}  // namespace vl

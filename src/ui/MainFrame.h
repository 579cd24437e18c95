#pragma once
// The main window: the document area (windows or tabs), the menus and tool bar made from the
// command tables, the status bar, the comparisons bar and output bar, the start page, and files
// dropped on it. Commands go through the router: active view, its document, its frame, and
// then the window itself, which handles the application's commands.

#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

#include "framework/Commands.h"
#include "ui/DocumentFrame.h"

class QDockWidget;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPlainTextEdit;
class QToolBar;

namespace vl {

class CAppDocuments;
class CQtView;
class CTextCompareDoc;
class CCommandActions;
class CComparisonsBar;
class CCompareDocument;
class CDocument;
class CQtUIServices;
class CStartPage;
class CStatusBarEx;
class CVarnaloftApp;

class CMainFrame : public QMainWindow, public CCommandTarget {
    Q_OBJECT
public:
    CMainFrame(CVarnaloftApp& app, CAppDocuments& documents, CQtUIServices& ui);
    ~CMainFrame() override;

    // The frame of a new document, with the view its kind's factory makes (the summary view
    // when none does).
    std::unique_ptr<CFrame> CreateFrame(CDocument& document);
    // Views of the document kinds, asked in the order added.
    void AddViewFactory(ViewFactory factory) { m_viewFactories.push_back(std::move(factory)); }

    // Runs the command through the router, as a menu entry or a shortcut does.
    bool ExecuteCommand(int id);
    CCommandState CommandState(int id) const;

    // Shows the window as the settings remember it: maximised the first time.
    void ShowRestored();
    // Opens or activates the start page document and puts the focus in its list.
    void ShowStartPage();
    // Paths dropped on the window: two are compared, any other number opened one by one.
    void OpenDroppedPaths(const std::vector<std::string>& paths);
    // A line for the output bar.
    void AppendOutput(const QString& line);

    CComparisonsBar& ComparisonsBar() const { return *m_comparisons; }
    CStatusBarEx& StatusBar() const { return *m_status; }
    // The open start page's widget; none.
    CStartPage* StartPage() const;
    QMdiArea& Area() const { return *m_area; }
    CCommandActions& Actions() const { return *m_actions; }
    // The frame of the active document window; none while the start page or nothing is active.
    CDocumentFrame* ActiveFrame() const;
    CCompareDocument* ActiveComparison() const;
    // "TabbedDocuments" took a new value.
    void ApplyTabbedDocuments();
    // The Options changed what the window shows.
    void ApplyOptions();
    // The status bar's caret, encoding and line-ending fields follow the active view.
    void RefreshStatusFields();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void UpdateWindowTitle();
    void BuildMenus();
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildCompareMenu();
    void BuildViewAndWindowMenus();
    void BuildToolBar();
    // The window of a text comparison, wired to the status bar, the actions and the menus.
    std::unique_ptr<CQtView> MakeTextCompareWindow(CTextCompareDoc& document);
    void FillRecentMenu(QMenu& menu, bool comparisons);
    void RegisterCommands();
    void RegisterFileCommands();
    void RegisterWindowCommands();
    QWidget* BarOf(int id) const;
    void OnToggleBar(QWidget& bar);
    void CloseActive();
    void CompareFolders();
    void OpenFiles();
    void SaveLayout();
    void RestoreLayout();

    CVarnaloftApp& m_app;
    CAppDocuments& m_documents;
    CQtUIServices& m_ui;
    QMdiArea* m_area;
    CStatusBarEx* m_status;
    CComparisonsBar* m_comparisons;
    QDockWidget* m_output;
    QPlainTextEdit* m_outputText;
    QToolBar* m_toolBar = nullptr;
    CCommandActions* m_actions;
    std::vector<ViewFactory> m_viewFactories;
    bool m_laidOut = false;
};

}  // namespace vl

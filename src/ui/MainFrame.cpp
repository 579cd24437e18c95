/*
 * Builds and runs the main window: a document area of sub-windows or tabs, a status bar, and two
 * tabbed bottom docks for the comparisons list and the output. Each open document gets a
 * CDocumentFrame from CreateFrame, holding the view of the first factory that accepts the
 * document. Menu entries, shortcuts and tool buttons reach ExecuteCommand, which routes the
 * command from the active view through its document and frame to this window and the application's
 * documents. It then refreshes every action and the status fields. The window's layout is kept in
 * the settings between runs.
 */
#include "ui/MainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QToolBar>

#include "app/AppDocuments.h"
#include "app/CommandLine.h"
#include "app/VarnaloftApp.h"
#include "framework/CommandIds.h"
#include "framework/CompareDocument.h"
#include "textcompare/TextCompareCommands.h"
#include "textcompare/TextCompareDoc.h"
#include "ui/CommandActions.h"
#include "ui/ComparisonsBar.h"
#include "ui/Icons.h"
#include "ui/QtText.h"
#include "ui/QtUIServices.h"
#include "app/StartPageDoc.h"
#include "syntax/SyntaxExportCommands.h"
#include "text/TextEditCommands.h"
#include "text/TextEditDoc.h"
#include "ui/StartPage.h"
#include "ui/TextComparePropertiesDialog.h"
#include "ui/TextEditView.h"
#include "ui/StatusBarEx.h"
#include "ui/WindowCommands.h"

namespace vl {

namespace {

constexpr const char* kLayoutSection = "MainWindow";

}  // namespace

// The area, bars and output text are created with this window as their parent, so Qt deletes them
// along with it.
CMainFrame::CMainFrame(CVarnaloftApp& app, CAppDocuments& documents, CQtUIServices& ui)
    : m_app(app), m_documents(documents), m_ui(ui), m_area(new QMdiArea(this)),
      m_status(new CStatusBarEx(this)), m_comparisons(new CComparisonsBar(this)),
      m_output(new QDockWidget(QStringLiteral("Output"), this)),
      m_outputText(new QPlainTextEdit(m_output)) {
    setObjectName(QStringLiteral("MainFrame"));
    setWindowTitle(QStringLiteral("Varnaloft"));
    setWindowIcon(ApplicationIcon());
    setAcceptDrops(true);
    setCentralWidget(m_area);
    setStatusBar(m_status);
    m_area->setTabsClosable(true);
    m_area->setTabsMovable(true);
    m_area->setDocumentMode(true);
    ApplyTabbedDocuments();

    addDockWidget(Qt::BottomDockWidgetArea, m_comparisons);
    m_output->setObjectName(QStringLiteral("OutputBar"));
    m_outputText->setReadOnly(true);
    m_output->setWidget(m_outputText);
    addDockWidget(Qt::BottomDockWidgetArea, m_output);
    // The comparisons and output bars share one dock place as tabs; raise puts the comparisons tab
    // in front.
    tabifyDockWidget(m_comparisons, m_output);
    m_comparisons->raise();
    m_comparisons->SetActivateHandler([](CCompareDocument& document) {
        if (CFrame* frame = document.Frame()) frame->Activate();
    });
    // Factories are asked in the order added here. The text editing and text comparison factories
    // need the application's editor; without it, those documents fall through to the summary view.
    AddViewFactory([this](CDocument& document) -> std::unique_ptr<CQtView> {
        auto* page = dynamic_cast<CStartPageDoc*>(&document);
        if (!page) return nullptr;
        return std::make_unique<CStartPageView>(*page, [this](int id) { ExecuteCommand(id); });
    });
    AddViewFactory([this](CDocument& document) -> std::unique_ptr<CQtView> {
        auto* text = dynamic_cast<CTextEditDoc*>(&document);
        if (!text || !m_app.Editor()) return nullptr;
        return std::make_unique<CTextEditView>(*text, *m_app.Editor(), m_ui);
    });
    AddViewFactory([this](CDocument& document) -> std::unique_ptr<CQtView> {
        auto* comparison = dynamic_cast<CTextCompareDoc*>(&document);
        if (!comparison || !m_app.Editor()) return nullptr;
        return MakeTextCompareWindow(*comparison);
    });

    // The actions call back into this window to run a command and to ask for its state. The
    // command tables are added before RegisterCommands, BuildMenus and BuildToolBar run.
    m_actions = new CCommandActions(
        *this, [this](int id) { ExecuteCommand(id); }, [this](int id) { return CommandState(id); });
    m_actions->AddTable(FileCommandTexts());
    m_actions->AddTable(TextCompareCommandTexts());
    m_actions->AddTable(TextEditCommandTexts());
    m_actions->AddTable(SyntaxExportCommandTexts());
    m_actions->AddTable(WindowCommandTexts());
    RegisterCommands();
    BuildMenus();
    BuildToolBar();
    // Switching windows changes the router's first targets, so every action's state, the title and
    // the status fields are renewed.
    connect(m_area, &QMdiArea::subWindowActivated, this, [this] {
        m_actions->UpdateAll();
        UpdateWindowTitle();
        RefreshStatusFields();
    });
    RestoreLayout();
    m_actions->UpdateAll();
}

CMainFrame::~CMainFrame() {
    // The area and the start page tell of their windows while QWidget takes them down, when
    // this object is no longer a main frame: nobody here listens any more.
    m_area->disconnect(this);
}

std::unique_ptr<CFrame> CMainFrame::CreateFrame(CDocument& document) {
    std::unique_ptr<CQtView> view;
    // The first factory that returns a view wins. For example, a text editing document while the
    // application has no editor is refused by all three factories and gets a CSummaryView.
    for (const ViewFactory& factory : m_viewFactories)
        if ((view = factory(document))) break;
    if (!view) view = std::make_unique<CSummaryView>();
    if (auto* source = dynamic_cast<CStatusFieldsSource*>(view.get())) {
        // The view may outlive the window at exit.
        source->SetStatusListener([window = QPointer<CMainFrame>(this)] {
            if (window) window->RefreshStatusFields();
        });
    }
    auto frame = std::make_unique<CDocumentFrame>(*m_area, document, std::move(view));
    if (auto* comparison = dynamic_cast<CTextCompareDoc*>(&document)) {
        // Only text comparison frames carry this command, and the router reaches the frame before
        // it reaches the window.
        frame->AddCommand(kCommandComparisonMethods, [this, comparison] {
            ShowTextComparePropertiesDialog(this, *comparison, m_app.TextOptions(), m_ui,
                                            CTextComparePropertiesDialog::kMethodsPage);
        });
    }
    // The title follows changes on any document sub-window, not only the active one;
    // UpdateWindowTitle reads whichever window is current.
    connect(frame->Window(), &QWidget::windowTitleChanged, this, [this] { UpdateWindowTitle(); });
    return frame;
}

void CMainFrame::UpdateWindowTitle() {
    // The title names the active document, as desktop programs do.
    QMdiSubWindow* window = m_area->currentSubWindow();
    // For example, an active window titled "a.txt" gives "a.txt — Varnaloft"; no window, or an
    // empty title, leaves just the program name.
    setWindowTitle(window && !window->windowTitle().isEmpty()
                       ? window->windowTitle() + QStringLiteral(" \u2014 Varnaloft")
                       : QStringLiteral("Varnaloft"));
}

CDocumentFrame* CMainFrame::ActiveFrame() const {
    // The current window stays current while another application has the focus.
    auto* window = dynamic_cast<CDocumentWindow*>(m_area->currentSubWindow());
    // A current sub-window that is not a CDocumentWindow, or no current window at all, gives null.
    return window ? window->Frame() : nullptr;
}

CCompareDocument* CMainFrame::ActiveComparison() const {
    CDocumentFrame* frame = ActiveFrame();
    return frame ? dynamic_cast<CCompareDocument*>(&frame->Document()) : nullptr;
}

bool CMainFrame::ExecuteCommand(int id) {
    CDocumentFrame* frame = ActiveFrame();
    // With no active frame, the view, document and frame entries are null, so only this window and
    // the application's documents can take the command.
    CCommandRouter router{frame ? frame->ActiveView() : nullptr,
                          frame ? &frame->Document() : nullptr, frame, this, &m_documents};
    const bool ran = router.Execute(id);
    // The command may have opened, closed or changed what the other commands act on.
    m_actions->UpdateAll();
    RefreshStatusFields();
    return ran;
}

void CMainFrame::RefreshStatusFields() {
    CDocumentFrame* frame = ActiveFrame();
    auto* source = frame ? dynamic_cast<CStatusFieldsSource*>(&frame->View()) : nullptr;
    if (!source) {
        // A null pointer clears the fields when the active view has none to give.
        m_status->ShowFields(nullptr);
        return;
    }
    const StatusFields fields = source->CurrentStatusFields();
    m_status->ShowFields(&fields);
}

CCommandState CMainFrame::CommandState(int id) const {
    CDocumentFrame* frame = ActiveFrame();
    CCommandRouter router{frame ? frame->ActiveView() : nullptr,
                          frame ? &frame->Document() : nullptr, frame,
                          const_cast<CMainFrame*>(this), &m_documents};
    return router.Update(id);
}

void CMainFrame::ApplyOptions() {
    ApplyTabbedDocuments();
    if (m_toolBar) m_toolBar->setFloatable(m_app.GeneralOptions().floatToolBar);
}

void CMainFrame::ApplyTabbedDocuments() {
    const bool tabbed = m_app.GeneralOptions().tabbedDocuments;
    m_area->setViewMode(tabbed ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
    if (!tabbed) return;
    // Tabs as wide as their titles, as in a browser, rather than stretched across the window.
    if (auto* tabs = m_area->findChild<QTabBar*>()) tabs->setExpanding(false);
    // Maximizing every sub-window makes each one fill its tab. The tab bar is found with findChild
    // and is skipped when absent.
    for (QMdiSubWindow* window : m_area->subWindowList()) window->showMaximized();
}

void CMainFrame::ShowStartPage() {
    m_documents.OpenStartPageDocument();
    if (CStartPage* page = StartPage()) page->List()->setFocus();
}

CStartPage* CMainFrame::StartPage() const {
    const CCommonDocTemplate* kind = m_documents.Manager().Template(DocumentKind::kStartPage);
    const std::vector<CDocument*> open = kind ? kind->Documents() : std::vector<CDocument*>();
    if (open.empty()) return nullptr;
    // Only the first open start page document's first view is used; if that view is not a
    // CStartPageView, the result is null.
    auto* view = dynamic_cast<CStartPageView*>(open.front()->FirstView());
    return view ? &view->Page() : nullptr;
}

void CMainFrame::OpenDroppedPaths(const std::vector<std::string>& paths) {
    // Exactly two paths first try a comparison, whose kind the command line parser picks from the
    // paths. If BuildRequest gives no request, both paths are opened one by one, as any other
    // count is (one, three or four dropped files, for example).
    if (paths.size() == 2) {
        // As if named on the command line: the kind follows the paths (text, binary, folder).
        CCommandLine line;
        line.ParseArguments({"varnaloft", paths[0], paths[1]}, m_app.CommandLineDefaults());
        if (auto request = BuildRequest(line, m_app.TextOptions(), m_app.FolderOptions(),
                                        m_app.FolderOptionsEx())) {
            m_documents.OpenComparison(*request);
            return;
        }
    }
    for (const std::string& path : paths) m_documents.OpenPath(path);
}

void CMainFrame::AppendOutput(const QString& line) {
    m_outputText->appendPlainText(line);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag that carries URLs is accepted here; dropEvent then keeps only the local files.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(FromQ(url.toLocalFile()));
    // A drop made only of non-local URLs is not accepted and opens nothing.
    if (paths.empty()) return;
    event->acceptProposedAction();
    OpenDroppedPaths(paths);
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The documents get the room and the bars a few rows, until the user's own layout is kept.
    if (!m_laidOut && m_app.Settings().GetProfileString(kLayoutSection, "State", "").empty())
        resizeDocks({m_comparisons}, {std::max(120, height() / 6)}, Qt::Vertical);
    m_laidOut = true;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Each modified document asks its question; Cancel keeps the program running.
    if (!m_documents.Manager().CloseAllDocuments(/*ask=*/true)) {
        event->ignore();
        return;
    }
    // The layout is saved only after every document has closed, so a cancelled close writes
    // nothing.
    SaveLayout();
    event->accept();
}

void CMainFrame::SaveLayout() {
    CSettingsStore& store = m_app.Settings();
    // Qt's geometry and state byte arrays are stored as base64 text in the string settings.
    store.WriteProfileString(kLayoutSection, "Geometry",
                             saveGeometry().toBase64().toStdString());
    store.WriteProfileString(kLayoutSection, "State", saveState().toBase64().toStdString());
}

void CMainFrame::RestoreLayout() {
    const CSettingsStore& store = m_app.Settings();
    const std::string state = store.GetProfileString(kLayoutSection, "State", "");
    // A missing or unreadable saved state falls through to the first-start sizing; a 16-pixel font
    // line, for example, gives the comparisons bar 128 pixels.
    if (!state.empty() &&
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(state))))
        return;
    // The first start: the bars at the bottom take a few rows, and the documents the rest.
    resizeDocks({m_comparisons}, {fontMetrics().height() * 8}, Qt::Vertical);
}

void CMainFrame::ShowRestored() {
    const std::string geometry = m_app.Settings().GetProfileString(kLayoutSection, "Geometry", "");
    // With no saved geometry, or one Qt cannot restore, the window is shown maximized instead.
    if (geometry.empty() ||
        !restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(geometry)))) {
        showMaximized();
        return;
    }
    show();
}

}  // namespace vl

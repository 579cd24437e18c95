// The main window: start-up with a comparison, the menus, commands from menus and shortcuts,
// the start page and dropped files.

#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QDialog>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "DesktopFixture.h"
#include "app/CommandLineHelp.h"
#include "UiTests.h"
#include "framework/CommandIds.h"
#include "framework/CompareDocument.h"
#include "framework/DocTemplate.h"
#include "platform/SettingsStore.h"
#include "ui/CommandActions.h"
#include "syntax/SyntaxExportCommands.h"
#include "textcompare/TextCompareCommands.h"
#include "ui/ComparisonsBar.h"
#include "text/TextEditCommands.h"
#include "text/TextEditDoc.h"
#include "ui/StartPage.h"
#include "ui/TextPane.h"
#include "ui/WindowCommands.h"

namespace vltest {

namespace {

// Every action reachable through the menu bar, submenus included.
QList<QAction*> MenuActions(QMenuBar& bar) {
    QList<QAction*> actions;
    // The walker is a std::function so the lambda can call itself; an action that carries a
    // submenu is descended into rather than collected, so only leaf commands land in the list.
    std::function<void(QMenu&)> walk = [&](QMenu& menu) {
        for (QAction* action : menu.actions()) {
            if (action->menu()) walk(*action->menu());
            else actions << action;
        }
    };
    // Top-level actions without a menu are skipped, so a bare action on the bar itself never
    // counts as "in the menus".
    for (QAction* top : bar.actions())
        if (top->menu()) walk(*top->menu());
    return actions;
}

// Side 0 is the first file given and side 1 the second, as the tests below compare them.
QString Path(const vl::CCompareDocument& document, int side) {
    return QString::fromStdString(document.Request()->sides[side].path);
}

}  // namespace

class MainFrameTest : public QObject {
    Q_OBJECT

private slots:
    void StartUpOpensTheStartPageAndThenTheCommandLine();
    void MenusCarryTheTextsAndShortcuts();
    void MenuAndShortcutRunTheSameCommand();
    void StartPageReopensARecentComparison();
    void DroppingTwoFilesOpensTheirComparison();
    void ClosingADocumentWindowClosesItsDocument();
    void TabbedDocumentsSwitchAtOnce();
    void AFileOpensInATextPaneWhoseEditsReachItsDocument();
    void CommandLineHelpShowsWhatHelpPrints();
    void TheLayoutIsKeptWhenTheWindowCloses();
};

void MainFrameTest::StartUpOpensTheStartPageAndThenTheCommandLine() {
    TempDir files;
    const std::string a = WriteFile(files / "a.txt", "one\ntwo\n");
    const std::string b = WriteFile(files / "b.txt", "one\nthree\n");
    // The arguments read like a command line: program name, then the two files to compare; with no
    // second argument the fixture also opens the start page.
    DesktopFixture desktop({"varnaloft", a, b});
    QVERIFY(desktop.started);
    vl::CMainFrame& frame = desktop.Frame();
    QVERIFY(frame.StartPage());
    // The start page came first, the command line's comparison after it and is active.
    const QList<QMdiSubWindow*> windows = frame.Area().subWindowList(QMdiArea::CreationOrder);
    // Exactly two windows: the start page and the comparison opened from the arguments.
    QCOMPARE(windows.size(), 2);
    QCOMPARE(windows[0]->widget(), frame.StartPage());
    vl::CCompareDocument* active = frame.ActiveComparison();
    QVERIFY(active);
    QCOMPARE(Path(*active, 0), QString::fromStdString(a));
    // The comparison window's title joins the two file names with " : ".
    QCOMPARE(windows[1]->windowTitle(), QStringLiteral("a.txt : b.txt"));
    // Column 1 of the comparisons bar holds the result: "two" against "three" makes the files
    // "Different".
    QCOMPARE(frame.ComparisonsBar().List()->topLevelItem(0)->text(1), QStringLiteral("Different"));
}

void MainFrameTest::MenusCarryTheTextsAndShortcuts() {
    DesktopFixture desktop;
    const QList<QAction*> inMenus = MenuActions(*desktop.Frame().menuBar());
    // Every entry of each command table must have an action, reachable in the menus, whose text
    // and shortcut both come from the one menuText string.
    for (const auto table : {vl::FileCommandTexts(), vl::TextCompareCommandTexts(),
                             vl::TextEditCommandTexts(), vl::SyntaxExportCommandTexts(),
                             vl::WindowCommandTexts()}) {
        for (const vl::CommandText& entry : table) {
            if (entry.id == vl::kCommandIgnoreWhitespace) continue;  // the toolbar's combined switch
            QAction* action = desktop.Frame().Actions().Action(entry.id);
            QVERIFY2(action, entry.menuText);
            QVERIFY2(inMenus.contains(action), entry.menuText);
            // An entry whose menuText holds no shortcut gives an empty string, so the action must
            // then have no shortcut at all, since both sides compare as empty key sequences.
            QCOMPARE(action->text(), QString::fromStdString(vl::MenuLabel(entry.menuText)));
            const QString shortcut = QString::fromStdString(vl::MenuShortcut(entry.menuText));
            QCOMPARE(action->shortcut(), QKeySequence(shortcut));
        }
    }
    // A shortcut the desktop takes has a second one.
    const QList<QKeySequence> keys =
        desktop.Frame().Actions().Action(vl::kCommandCopyToLeftAndNext)->shortcuts();
    // shortcuts() lists every sequence in order, so the desktop-safe alternative must come second,
    // after the primary one.
    QCOMPARE(keys, (QList<QKeySequence>{QKeySequence("Ctrl+Alt+Left"),
                                        QKeySequence("Alt+Shift+Left")}));
}

void MainFrameTest::MenuAndShortcutRunTheSameCommand() {
    // "&Text File" opens a new text document each time it runs.
    DesktopFixture desktop;
    vl::CMainFrame& frame = desktop.Frame();
    // Key clicks only reach shortcuts in the active window, so the test waits for activation
    // before pressing Ctrl+N.
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    const auto newFiles = [&] {
        // The count is the number of open documents of the text-edit kind, which each run of the
        // command raises by one.
        return desktop.documents->Manager().Template(vl::DocumentKind::kTextEdit)->Documents().size();
    };
    frame.Actions().Action(vl::kCommandNewTextFile)->trigger();
    QCOMPARE(newFiles(), size_t(1));
    QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(newFiles(), size_t(2));
}

void MainFrameTest::StartPageReopensARecentComparison() {
    TempDir files;
    const std::string a = WriteFile(files / "a.txt", "x\n");
    const std::string b = WriteFile(files / "b.txt", "y\n");
    DesktopFixture desktop({"varnaloft", a, b});
    vl::CMainFrame& frame = desktop.Frame();
    // Closing the comparison puts it on the start page.
    vl::CCompareDocument* document = frame.ActiveComparison();
    // Closing must succeed with nothing modified, leaving no comparison open.
    QVERIFY(document->Template()->CloseDocument(*document));
    QVERIFY(frame.ComparisonsBar().Documents().empty());
    QListWidget* list = frame.StartPage()->List();
    QCOMPARE(list->count(), 1);

    // One click reopens it.
    QListWidgetItem* item = list->item(0);
    // Item clicks go to the list's viewport, at the centre of the item's rectangle there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QCOMPARE(frame.ComparisonsBar().Documents().size(), size_t(1));
    // The reopened comparison keeps its sides: side 1 is still b.
    QCOMPARE(Path(*frame.ComparisonsBar().Documents()[0], 1), QString::fromStdString(b));

    // Enter on it again activates the open one rather than opening a second.
    frame.ShowStartPage();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    // Still one document, so Enter reused the open comparison instead of adding a second.
    QCOMPARE(frame.ComparisonsBar().Documents().size(), size_t(1));
    QVERIFY(frame.ActiveComparison());
}

void MainFrameTest::DroppingTwoFilesOpensTheirComparison() {
    TempDir files;
    const std::string a = WriteFile(files / "left.txt", "same\n");
    const std::string b = WriteFile(files / "right.txt", "same\n");
    // Without the start page the drop is the only source of documents, so exactly one is expected.
    DesktopFixture desktop({"varnaloft"}, /*startPage=*/false);
    vl::CMainFrame& frame = desktop.Frame();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(a)),
                  QUrl::fromLocalFile(QString::fromStdString(b))});
    const QPoint at = frame.Area().geometry().center();
    // The frame must accept the drag-enter before the drop, as in a real drag.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &drop);

    // The URLs' order sets the sides: the first dropped file is the left.
    const auto documents = frame.ComparisonsBar().Documents();
    QCOMPARE(documents.size(), size_t(1));
    QCOMPARE(Path(*documents[0], 0), QString::fromStdString(a));
    QCOMPARE(Path(*documents[0], 1), QString::fromStdString(b));
    // Both files hold "same\n", so the result reads "Identical".
    QCOMPARE(frame.ComparisonsBar().List()->topLevelItem(0)->text(1), QStringLiteral("Identical"));
}

void MainFrameTest::ClosingADocumentWindowClosesItsDocument() {
    TempDir files;
    const std::string a = WriteFile(files / "a.txt", "1\n");
    const std::string b = WriteFile(files / "b.txt", "2\n");
    DesktopFixture desktop({"varnaloft", a, b}, /*startPage=*/false);
    vl::CMainFrame& frame = desktop.Frame();
    // Without the start page the comparison's window is the only one.
    QCOMPARE(frame.Area().subWindowList().size(), 1);
    // Closing the window itself, not the document, must take the document with it.
    frame.Area().subWindowList()[0]->close();
    QVERIFY(frame.ComparisonsBar().Documents().empty());
    QVERIFY(frame.Area().subWindowList().isEmpty());
    QVERIFY(!frame.ActiveComparison());
    // The command that needs a comparison is off now.
    QVERIFY(!frame.CommandState(vl::kCommandSaveComparison).enabled);
}

// "-e FILE" opens the text editor in a pane over the document's buffer: typing marks the
// document modified, and the editor's commands reach the document. Ctrl+F5 is also the
// comparison's Reload, which is off here, so that the shortcut is never ambiguous.
void MainFrameTest::AFileOpensInATextPaneWhoseEditsReachItsDocument() {
    TempDir files;
    const std::string a = WriteFile(files / "a.txt", "one\ntwo\n");
    // "-e" before a path opens that file for editing instead of comparing.
    DesktopFixture desktop({"varnaloft", "-e", a}, /*startPage=*/false);
    vl::CMainFrame& frame = desktop.Frame();
    QCOMPARE(frame.Area().subWindowList().size(), 1);
    auto* pane = qobject_cast<vl::CTextPane*>(frame.Area().subWindowList()[0]->widget());
    QVERIFY(pane);
    QVERIFY(frame.ActiveFrame());
    // A reference dynamic_cast throws std::bad_cast if the active document is not a text-edit
    // document.
    auto& document = dynamic_cast<vl::CTextEditDoc&>(frame.ActiveFrame()->Document());
    // The pane works on the document's own buffer, the very same object, so typing changes the
    // document.
    QCOMPARE(pane->Buffer(), &document.Buffer());
    pane->setFocus();
    QTest::keyClicks(pane, "x");
    QVERIFY(document.IsModified());
    // A modified document's title gets " *" after the file name.
    QCOMPARE(QString::fromStdString(document.GetTitle()), QStringLiteral("a.txt *"));
    QVERIFY(frame.CommandState(vl::kCommandEditReload).enabled);
    QVERIFY(!frame.CommandState(vl::kCommandReload).enabled);
    // Reload asks first (scripted: Yes) and the pane shows the file as it is on disk again.
    desktop.ui.SetScriptedAnswers({vl::kAnswerYes});
    QVERIFY(frame.ExecuteCommand(vl::kCommandEditReload));
    QVERIFY(!document.IsModified());
    // After reloading, the pane still points at the document's buffer.
    QCOMPARE(pane->Buffer(), &document.Buffer());
}

void MainFrameTest::CommandLineHelpShowsWhatHelpPrints() {
    DesktopFixture desktop({"varnaloft"}, /*startPage=*/false);
    QString shown;
    // The help dialog runs modally inside ExecuteCommand, so the check is queued first; it runs
    // once the dialog's loop starts, reads the text and rejects the dialog, which lets
    // ExecuteCommand return.
    QTimer::singleShot(0, [&shown] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        shown = dialog->findChild<QPlainTextEdit*>()->toPlainText();
        dialog->reject();
    });
    QVERIFY(desktop.Frame().ExecuteCommand(vl::kCommandCommandLineHelp));
    // The dialog must show exactly the help text, decoded as UTF-8.
    QCOMPARE(shown, QString::fromUtf8(vl::CommandLineHelpText()));
}

void MainFrameTest::TabbedDocumentsSwitchAtOnce() {
    DesktopFixture desktop;
    vl::CMainFrame& frame = desktop.Frame();
    // Documents start tabbed.
    QCOMPARE(frame.Area().viewMode(), QMdiArea::TabbedView);
    // The command toggles the view mode from tabbed to overlapping windows.
    QVERIFY(frame.ExecuteCommand(vl::kCommandTabbedDocuments));
    QCOMPARE(frame.Area().viewMode(), QMdiArea::SubWindowView);
    // The switch is stored in the general options and shown unchecked in the command state.
    QVERIFY(!desktop.app->GeneralOptions().tabbedDocuments);
    QVERIFY(!frame.CommandState(vl::kCommandTabbedDocuments).checked);
    // Overlapping windows can be arranged; tabs cannot.
    QVERIFY(frame.CommandState(vl::kCommandWindowTile).enabled);
}

void MainFrameTest::TheLayoutIsKeptWhenTheWindowCloses() {
    DesktopFixture desktop;
    vl::CMainFrame& frame = desktop.Frame();
    QVERIFY(frame.ExecuteCommand(vl::kCommandViewComparisonsBar));  // hides the bar
    // close() returns true when the window accepts closing, and closing writes the layout, the
    // geometry included, to the settings.
    QVERIFY(frame.close());
    const vl::CSettingsStore& store = desktop.app->Settings();
    // Only a stored geometry is checked, not its value.
    QVERIFY(!store.GetProfileString("MainWindow", "Geometry", "").empty());
    // A window made from the same settings hides the bar again.
    vl::CMainFrame again(*desktop.app, *desktop.documents, desktop.ui);
    again.ShowRestored();
    QVERIFY(!again.ComparisonsBar().isVisible());
    QVERIFY(again.isVisible());
}

// The test object is handed out as a plain QObject; its slots are found through the moc code
// included at the end, which a Q_OBJECT class declared in a .cpp file requires.
std::unique_ptr<QObject> MakeMainFrameTest() {
    return std::make_unique<MainFrameTest>();
}

}  // namespace vltest

#include "MainFrameTest.moc"

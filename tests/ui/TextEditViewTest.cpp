// The text editor's window: the Export menu through the processing window, and the status bar's
// caret, encoding and line-ending fields.

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "DesktopFixture.h"
#include "UiTests.h"
#include "syntax/SyntaxExportCommands.h"
#include "ui/ProcessWindow.h"
#include "ui/StatusBarEx.h"
#include "ui/TextEditView.h"
#include "text/SyntaxEditContext.h"
#include "ui/TextPane.h"
#include "ui/TextPaneExportView.h"
#include "ui/TextPaneFindBar.h"

namespace vltest {

namespace {

// Takes the URLs the program asks the system to open, so that no browser starts.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened << url; }
};

// Sees every processing window: `shown` runs as one appears (its job about to start), and the
// titles are noted as they go.
class ProcessWindowWatch : public QObject {
public:
    explicit ProcessWindowWatch(std::function<void()> shown = {}) : m_shown(std::move(shown)) {
        qApp->installEventFilter(this);
    }
    ~ProcessWindowWatch() override { qApp->removeEventFilter(this); }
    QStringList titles;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* window = qobject_cast<vl::CQtProcessWindow*>(object);
        if (window && event->type() == QEvent::Show && m_shown) m_shown();
        if (window && event->type() == QEvent::Hide) titles << window->windowTitle();
        return false;
    }

private:
    std::function<void()> m_shown;
};

vl::CTextPane* ActivePane(vl::CMainFrame& frame) {
    QMdiSubWindow* window = frame.Area().currentSubWindow();
    return window ? qobject_cast<vl::CTextPane*>(window->widget()) : nullptr;
}

}  // namespace

class TextEditViewTest : public QObject {
    Q_OBJECT

private slots:
    void exportsAPageAndAPreviewThroughTheProcessingWindow();
    void exportColumnsAreThePanesCells();
    void statusBarFollowsTheActiveViewsCaret();
    void findTextsGoToTheEditorSettingsAndEveryPane();
};

void TextEditViewTest::exportsAPageAndAPreviewThroughTheProcessingWindow() {
    TempDir files;
    // A comment over two lines: the second line's colour depends on the state the first left.
    const std::string source = WriteFile(files / "x.cpp", "/* a <b>\nc */ int x;\n");
    DesktopFixture desktop({"varnaloft", "-e", source}, /*startPage=*/false);
    vl::CMainFrame& frame = desktop.Frame();
    QVERIFY(frame.CommandState(vl::kCommandExportHtml).enabled);
    const std::string page = files / "x.html";
    QString filter;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        filter = dialog->nameFilters().join(QStringLiteral(";"));
        dialog->selectFile(QString::fromStdString(page));
        static_cast<QDialog*>(dialog)->accept();
    });
    auto* view = dynamic_cast<vl::CTextEditView*>(frame.ActiveFrame()->ActiveView());
    QVERIFY(view);
    {
        // The file changes on disk while the export reads the buffer: the reload question
        // waits until the export has ended.
        desktop.ui.SetScriptedAnswers({vl::kAnswerNo});
        size_t askedWhileExporting = 1;
        ProcessWindowWatch watch([&] {
            view->OnFileChanged(source);
            askedWhileExporting = desktop.ui.Answered().size();
        });
        QVERIFY(frame.ExecuteCommand(vl::kCommandExportHtml));
        QCOMPARE(watch.titles, QStringList{QStringLiteral("Processing")});
        QCOMPARE(askedWhileExporting, size_t(0));
        QCOMPARE(desktop.ui.Answered().size(), size_t(1));
    }
    QCOMPARE(filter, QStringLiteral("HTML Files (*.html);All Files (*)"));
    const std::string html = ReadFile(page);
    QVERIFY(html.find("<title>x.cpp</title>") != std::string::npos);
    QVERIFY(html.find("<span class=\"tc\"> a &lt;b&gt;</span>") != std::string::npos);
    QVERIFY(html.find("<span class=\"tl\">2 </span><span class=\"tc\">c */</span>") !=
            std::string::npos);

    // Straight to the view: once the modal windows have gone, the offscreen platform may have
    // taken the document area's active window away.
    UrlCatcher catcher;
    QVERIFY(vl::CCommandRouter{view}.Execute(vl::kCommandExportPreview));
    QCOMPARE(catcher.opened.size(), qsizetype(1));
    const std::string preview = catcher.opened[0].toLocalFile().toStdString();
    QVERIFY(preview.ends_with(".html"));
    QCOMPARE(ReadFile(preview).substr(html.find("<pre")), html.substr(html.find("<pre")));
}

void TextEditViewTest::exportColumnsAreThePanesCells() {
    vl::CSyntaxEditContext buffer(false);
    buffer.StartEmpty(vl::LineEndingStyle::Lf);
    vl::CTextPane pane;
    pane.SetBuffer(&buffer);
    const vl::CTextPaneExportView view(pane);
    // a, e acute (2 bytes), a CJK character (3 bytes, two cells), a stray continuation byte.
    const std::string_view line = "a\xC3\xA9\xE4\xB8\xAD\x80";
    const int expected[] = {1, 1, 0, 2, 0, 0, 1};
    for (int offset = 0; offset < int(line.size()); ++offset)
        QCOMPARE(view.ByteColumns(line, offset), expected[offset]);
    pane.SetBuffer(nullptr);
}

void TextEditViewTest::statusBarFollowsTheActiveViewsCaret() {
    TempDir files;
    const std::string dos = WriteFile(files / "dos.txt", "a\tb\r\nn\xC3\xA9\xE4\xB8\xAD!\r\n");
    const std::string unix = WriteFile(files / "unix.txt", "\xEF\xBB\xBFone\n");
    DesktopFixture desktop({"varnaloft"}, /*startPage=*/true);
    vl::CMainFrame& frame = desktop.Frame();
    vl::CStatusBarEx& status = frame.StatusBar();
    // The start page has no caret: no fields.
    QCOMPARE(status.CaretText(), QString());

    desktop.documents->OpenPath(dos);
    vl::CTextPane* pane = ActivePane(frame);
    QVERIFY(pane);
    QCOMPARE(status.CaretText(), QStringLiteral("Ln 1, Col 1"));
    QCOMPARE(status.EncodingText(), QStringLiteral("UTF-8"));
    QCOMPARE(status.LineEndingText(), QStringLiteral("CRLF"));
    // Columns are cells: a tab reaches the next stop, a CJK character takes two.
    QTest::keyClick(pane, Qt::Key_End);
    QCOMPARE(status.CaretText(), QStringLiteral("Ln 1, Col 6"));
    QTest::keyClick(pane, Qt::Key_Down);
    QTest::keyClick(pane, Qt::Key_End);
    QCOMPARE(status.CaretText(), QStringLiteral("Ln 2, Col 6"));

    desktop.documents->OpenPath(unix);
    QCOMPARE(status.CaretText(), QStringLiteral("Ln 1, Col 1"));
    QCOMPARE(status.EncodingText(), QStringLiteral("UTF-8 BOM"));
    QCOMPARE(status.LineEndingText(), QStringLiteral("LF"));

    frame.ShowStartPage();
    QCOMPARE(status.CaretText(), QString());
    QVERIFY(!status.EncodingText().size());
}

void TextEditViewTest::findTextsGoToTheEditorSettingsAndEveryPane() {
    TempDir files;
    const std::string a = WriteFile(files / "a.txt", "one\ntwo\n");
    const std::string b = WriteFile(files / "b.txt", "three\n");
    DesktopFixture desktop({"varnaloft", "-e", a}, /*startPage=*/false);
    vl::CMainFrame& frame = desktop.Frame();
    vl::CTextPane* first = ActivePane(frame);
    QVERIFY(first);
    first->ShowFindBar();
    auto* field = first->FindBar()->findChild<QComboBox*>();
    QTest::keyClicks(field, QStringLiteral("two"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(first->Caret(), (vl::TextPosition{3, 1}));
    QCOMPARE(desktop.app->Editor()->recentFind.Entries(), std::vector<std::string>{"two"});

    desktop.documents->OpenPath(b);
    vl::CTextPane* second = ActivePane(frame);
    QVERIFY(second && second != first);
    second->ShowFindBar();
    auto* offered = second->FindBar()->findChild<QComboBox*>();
    QCOMPARE(offered->count(), 1);
    QCOMPARE(offered->itemText(0), QStringLiteral("two"));
}

std::unique_ptr<QObject> MakeTextEditViewTest() {
    return std::make_unique<TextEditViewTest>();
}

}  // namespace vltest

#include "TextEditViewTest.moc"

// The text comparison window: two panes over the sides of a comparison opened from the command
// line, the keys that walk and merge differences, the recomparison after typing, swapping, the
// display filters, the path bars and the close question.

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include "DesktopFixture.h"
#include "UiTests.h"
#include "framework/DocTemplate.h"
#include "text/SyntaxEditContext.h"
#include "textcompare/TextCompareCommands.h"
#include "textcompare/TextCompareDoc.h"
#include "ui/PathBar.h"
#include "ui/StatusBarEx.h"
#include "ui/TextCompareWindow.h"
#include "ui/ComparisonsBar.h"
#include "app/GeneralOptions.h"
#include "ui/TextCompareMapView.h"
#include "ui/TextComparePane.h"
#include "ui/TextComparePropertiesDialog.h"
#include "ui/TextMergeToolBar.h"
#include "textcompare/TextCompareOptions.h"
#include "textcompare/TextMethods.h"

namespace vltest {

namespace {

std::string Lines(int count, const std::function<std::string(int)>& line) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line(i) + "\n";
    return text;
}

std::string Text(const vl::CSyntaxEditContext& buffer) {
    std::string text;
    for (int line = 0; line < buffer.LineCount(); ++line) {
        const vl::CSyntaxTextLine* record = buffer.LineRecord(line);
        if (record->Flags() & vl::kLineGhost) continue;
        text += std::string(record->Text()) + std::string(record->Ending());
    }
    return text;
}

// The desktop with one comparison of two files open, its document and its two panes.
struct Comparison {
    Comparison(const std::string& left, const std::string& right)
        : a(WriteFile(files / "a.txt", left)), b(WriteFile(files / "b.txt", right)),
          desktop({"varnaloft", a, b}, /*startPage=*/false) {
        vl::CMainFrame& frame = desktop.Frame();
        document = dynamic_cast<vl::CTextCompareDoc*>(frame.ActiveComparison());
        QMdiSubWindow* sub = frame.Area().subWindowList().front();
        QWidget* window = sub->widget();
        for (auto* pane : window->findChildren<vl::CTextComparePane*>()) panes[pane->Side()] = pane;
        for (auto* bar : window->findChildren<vl::CPathBar*>())
            bars[bar->parentWidget()->findChild<vl::CTextComparePane*>()->Side()] = bar;
    }
    bool Run(int command) { return desktop.Frame().ExecuteCommand(command); }
    // Offscreen the main window is never activated (that would clear the area's active
    // document window), so the focus event a click would give is sent by hand. The window's
    // shortcuts need an active window too: tests run their commands as the shortcuts do.
    void Focus(int side) {
        panes[side]->setFocus();
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(panes[side], &in);
    }
    QString Status() { return desktop.Frame().StatusBar().Text(); }
    // The colour drawn at the right end of the row (no text there).
    QColor RowColor(int side, int row) {
        vl::CTextComparePane& pane = *panes[side];
        const QImage image = pane.viewport()->grab().toImage();
        const int y = (row - pane.TopRow()) * pane.RowHeight() + pane.RowHeight() / 2;
        return image.pixelColor(image.width() - 6, y * image.height() / pane.viewport()->height());
    }

    TempDir files;
    std::string a;
    std::string b;
    DesktopFixture desktop;
    vl::CTextCompareDoc* document = nullptr;
    vl::CTextComparePane* panes[2] = {};
    vl::CPathBar* bars[2] = {};
};

}  // namespace

class TextCompareWindowTest : public QObject {
    Q_OBJECT

private slots:
    void OpeningShowsAlignedColouredRowsAndTheStatus();
    void NextDifferenceMovesBothCaretsAndScrollsByTheRule();
    void ControlArrowCopiesAndUndoRestores();
    void TypingRecomparesOnceAfterAQuietSecond();
    void CommandsGoToThePaneWithTheFocus();
    void SwappingExchangesWhatThePanesShow();
    void ADisplayFilterMakesThePanesReadOnly();
    void PathBarsLoadAFileAndSwitchReadOnly();
    void ClosingWithAModifiedSideAsks();
    void ReloadShowsTheFilesAsTheyAreNow();
    void LayoutAndScrollingFollowTheSettings();
    void TheMapAndTheMergingBarStandBesideThePanes();
    void IgnoringAnExpressionWithoutOneAsksForIt();
};

void TextCompareWindowTest::OpeningShowsAlignedColouredRowsAndTheStatus() {
    Comparison c("one\ntwo\nthree\nfour\n", "one\n2\nthree\nextra\nfour\n");
    QVERIFY(c.document && c.panes[0] && c.panes[1]);
    // The panes show the sides, aligned: a ghost row on the left opposite "extra".
    QCOMPARE(c.panes[0]->Buffer(), &c.document->DisplayedBuffer(0));
    QCOMPARE(c.panes[0]->Buffer()->LineCount(), c.panes[1]->Buffer()->LineCount());
    QVERIFY(c.panes[0]->Buffer()->LineRecord(3)->Flags() & vl::kLineGhost);
    // Ghost rows have no number; the rows after them keep their file's numbers.
    QCOMPARE(c.panes[0]->LineNumberText(3), QString());
    QCOMPARE(c.panes[0]->LineNumberText(4), QStringLiteral("4"));
    QCOMPARE(c.panes[1]->LineNumberText(4), QStringLiteral("5"));
    // Rows in the stored colours: changed, inserted, ghost, and none for equal rows.
    const struct {
        int side;
        int row;
        QColor color;
    } rows[] = {{0, 1, QColor(0xff, 0xe0, 0xe0)}, {1, 1, QColor(0xff, 0xe0, 0xe0)},
                {1, 3, QColor(0xe0, 0xe0, 0xff)}, {0, 3, QColor(0xf0, 0xf0, 0xf0)},
                {0, 0, c.panes[0]->palette().color(QPalette::Base)}};
    for (const auto& row : rows) QCOMPARE(c.RowColor(row.side, row.row), row.color);
    QCOMPARE(c.Status(), QStringLiteral("Diff: 2"));
    // The caret fields give the file's line of the row, not the row.
    c.Focus(1);
    c.panes[1]->SetCaret({2, 4});
    const vl::CStatusBarEx& status = c.desktop.Frame().StatusBar();
    QCOMPARE(status.CaretText(), QStringLiteral("Ln 5, Col 3"));
    QCOMPARE(status.LineEndingText(), QStringLiteral("LF"));
    QCOMPARE(c.bars[0]->Path(), c.a);
    QCOMPARE(c.bars[1]->Path(), c.b);
}

void TextCompareWindowTest::NextDifferenceMovesBothCaretsAndScrollsByTheRule() {
    auto side = [](bool right) {
        return Lines(300, [right](int i) {
            return (i == 150 || i == 250) && right ? "changed " + std::to_string(i)
                                                   : "line " + std::to_string(i);
        });
    };
    Comparison c(side(false), side(true));
    QCOMPARE(c.document->DifferenceCount(), 2);
    QVERIFY(c.panes[0]->VisibleRows() < 100);
    c.Focus(0);
    QVERIFY(c.Run(vl::kCommandNextDifference));
    QCOMPARE(c.document->CurrentDifference(), 0);
    for (vl::CTextComparePane* pane : c.panes) {
        QCOMPARE(pane->GetCaret(), (vl::TextPosition{0, 150}));
        QCOMPARE(pane->TopRow(), 145);  // five rows above the difference
    }
    QCOMPARE(c.Status(), QStringLiteral("Diff: 1/2"));
    // Ctrl+Down is the next difference too, from either pane; at the last one nothing moves.
    QTest::keyClick(c.panes[1], Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(c.document->CurrentDifference(), 1);
    QCOMPARE(c.panes[0]->TopRow(), 245);
    c.Run(vl::kCommandNextDifference);
    QCOMPARE(c.document->CurrentDifference(), 1);
    QCOMPARE(c.Status(), QStringLiteral("Diff: 2/2"));
}

void TextCompareWindowTest::ControlArrowCopiesAndUndoRestores() {
    Comparison c("a\nb\nc\n", "a\nB\nB2\nc\n");
    c.Focus(0);
    QVERIFY(c.Run(vl::kCommandFirstDifference));
    // Ctrl+Right in the pane copies the difference, not the window's shortcut nor a word move.
    QTest::keyClick(c.panes[0], Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(Text(c.document->SideObject(1)), std::string("a\nb\nc\n"));
    QCOMPARE(c.document->DifferenceCount(), 0);
    QCOMPARE(c.Status(), QStringLiteral("Diff: 0"));
    QCOMPARE(c.bars[1]->ModifiedMark()->text(), QStringLiteral("*"));
    // One undo in the destination brings its lines back; the recomparison follows when idle.
    c.Focus(1);
    QTest::keyClick(c.panes[1], Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Text(c.document->SideObject(1)), std::string("a\nB\nB2\nc\n"));
    QTRY_COMPARE(c.document->DifferenceCount(), 1);
    // With Shift, Ctrl+Left keeps its ordinary meaning: a selection, no copy.
    c.panes[0]->SetCaret({1, 1});
    QTest::keyClick(c.panes[0], Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(c.panes[0]->HasSelection());
    QCOMPARE(Text(c.document->SideObject(0)), std::string("a\nb\nc\n"));
}

void TextCompareWindowTest::TypingRecomparesOnceAfterAQuietSecond() {
    Comparison c("same\nx\n", "same\ny\n");
    QVERIFY(c.document->AutoRecompare());
    int compared = 0;
    c.Focus(0);
    c.panes[0]->SetCaret({1, 1});
    // Counted through the window's notification point for the map and the merging bar.
    vl::CTextCompareWindow* compareWindow = nullptr;
    for (vl::CView* candidate : c.document->Views())
        if (auto* found = dynamic_cast<vl::CTextCompareWindow*>(candidate)) compareWindow = found;
    QVERIFY(compareWindow);
    compareWindow->onCompared = [&compared] { ++compared; };
    QTest::keyClicks(c.panes[0], "abc");
    QVERIFY(!c.document->IsUpToDate());
    QCOMPARE(compared, 0);
    QTRY_COMPARE_WITH_TIMEOUT(compared, 1, 3000);
    QVERIFY(c.document->IsUpToDate());
    QTest::qWait(200);
    QCOMPARE(compared, 1);
}

void TextCompareWindowTest::CommandsGoToThePaneWithTheFocus() {
    Comparison c("a\nb\nc\n", "a\nB\nc\n");
    QVERIFY(c.Run(vl::kCommandFirstDifference));
    c.Focus(1);
    QCOMPARE(c.document->Frame()->ActiveView(), static_cast<vl::CView*>(c.panes[1]));
    QVERIFY(c.Run(vl::kCommandSelectDifferentBlock));
    QVERIFY(c.panes[1]->HasSelection());
    QVERIFY(!c.panes[0]->HasSelection());
    QCOMPARE(c.panes[1]->SelectedText(), std::string("B\n"));
}

void TextCompareWindowTest::SwappingExchangesWhatThePanesShow() {
    Comparison c("left\n", "right\n");
    QVERIFY(c.Run(vl::kCommandSwapPanes));
    QCOMPARE(c.panes[0]->Buffer(), &c.document->DisplayedBuffer(0));
    QCOMPARE(Text(*c.panes[0]->Buffer()), std::string("right\n"));
    QCOMPARE(Text(*c.panes[1]->Buffer()), std::string("left\n"));
    QCOMPARE(c.bars[0]->Path(), c.b);
    QCOMPARE(c.bars[1]->Path(), c.a);
}

void TextCompareWindowTest::ADisplayFilterMakesThePanesReadOnly() {
    Comparison c("same\nold\nsame2\n", "same\nnew\nsame2\n");
    QVERIFY(c.Run(vl::kCommandFirstDifference));
    QVERIFY(c.Run(vl::kCommandShowDifferent));
    for (vl::CTextComparePane* pane : c.panes) {
        QCOMPARE(pane->Buffer(), &c.document->DisplayedBuffer(pane->Side()));
        QCOMPARE(pane->Buffer()->LineCount(), 1);
        QVERIFY(pane->IsReadOnly());
    }
    c.Focus(0);
    QTest::keyClicks(c.panes[0], "x");
    // Nor does a merge key reach the sides behind the filter.
    QTest::keyClick(c.panes[0], Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(Text(c.document->SideObject(0)), std::string("same\nold\nsame2\n"));
    QCOMPARE(Text(c.document->SideObject(1)), std::string("same\nnew\nsame2\n"));
    QVERIFY(c.Run(vl::kCommandShowAll));
    QCOMPARE(c.panes[0]->Buffer(), &c.document->SideObject(0));
    QVERIFY(!c.panes[0]->IsReadOnly());
}

void TextCompareWindowTest::PathBarsLoadAFileAndSwitchReadOnly() {
    Comparison c("a\n", "b\n");
    const std::string other = WriteFile(c.files / "c.txt", "a\n");
    QLineEdit* edit = c.bars[1]->PathEdit();
    edit->setText(QString::fromStdString(other));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(c.document->Request()->sides[1].path, other);
    QCOMPARE(Text(c.document->SideObject(1)), std::string("a\n"));
    QCOMPARE(c.document->DifferenceCount(), 0);
    // The side's recent list now offers both files.
    QVERIFY(c.bars[1]->RecentButton()->isEnabled());
    c.bars[0]->ReadOnlyButton()->click();
    QVERIFY(c.document->IsSideReadOnly(0));
    QVERIFY(c.panes[0]->IsReadOnly());
    // A read-only side takes no merge from the keys either.
    WriteFile(other, "z\n");
    QVERIFY(c.Run(vl::kCommandReload));
    QVERIFY(c.Run(vl::kCommandFirstDifference));
    c.Focus(1);
    QTest::keyClick(c.panes[1], Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(Text(c.document->SideObject(0)), std::string("a\n"));
    QVERIFY(!c.document->IsSideModified(0));
}

void TextCompareWindowTest::ClosingWithAModifiedSideAsks() {
    Comparison c("a\n", "b\n");
    c.Focus(1);
    QTest::keyClicks(c.panes[1], "x");
    QVERIFY(c.document->IsSideModified(1));
    // Cancel keeps the window; No closes it without saving.
    c.desktop.ui.SetScriptedAnswers({vl::kAnswerCancel});
    QMdiSubWindow* window = c.desktop.Frame().Area().subWindowList().front();
    window->close();
    QCOMPARE(c.desktop.ui.Answered().size(), size_t(1));
    QVERIFY(c.desktop.ui.Answered()[0].find("b.txt") != std::string::npos);
    QCOMPARE(c.desktop.Frame().ComparisonsBar().Documents().size(), size_t(1));
    c.desktop.ui.SetScriptedAnswers({vl::kAnswerNo});
    window->close();
    QVERIFY(c.desktop.Frame().ComparisonsBar().Documents().empty());
    QCOMPARE(ReadFile(c.b), std::string("b\n"));
}

void TextCompareWindowTest::LayoutAndScrollingFollowTheSettings() {
    Comparison c(Lines(200, [](int i) { return std::to_string(i); }),
                 Lines(200, [](int i) { return std::to_string(i * 2); }));
    vl::CGeneralOptions& general = c.desktop.app->GeneralOptions();
    c.panes[0]->verticalScrollBar()->setValue(40);
    QCOMPARE(c.panes[1]->TopRow(), 40);
    general.synchronizedScrolling = false;
    general.paneLayout = vl::CGeneralOptions::kOverUnder;
    c.document->UpdateAllViews(nullptr, vl::kHintSettings);
    c.panes[1]->verticalScrollBar()->setValue(10);
    QCOMPARE(c.panes[0]->TopRow(), 40);
    auto* splitter = c.panes[0]->parentWidget()->parentWidget();
    QCOMPARE(qobject_cast<QSplitter*>(splitter)->orientation(), Qt::Vertical);
    // A map goes to the right edge, a merging bar between the panes.
    vl::CTextCompareWindow* window = nullptr;
    for (vl::CView* candidate : c.document->Views())
        if (auto* found = dynamic_cast<vl::CTextCompareWindow*>(candidate)) window = found;
    auto* map = new QWidget;
    auto* bar = new QWidget;
    map->setFixedWidth(20);
    bar->setFixedHeight(20);
    window->SetSideWidgets(map, bar);
    window->Widget()->resize(600, 400);
    QTest::qWait(0);
    const auto top = [](QWidget* w) { return w->mapToGlobal(QPoint(0, 0)); };
    QVERIFY(top(map).x() >= top(c.panes[0]).x() + c.panes[0]->width());
    QVERIFY(top(bar).y() >= top(c.panes[0]).y() + c.panes[0]->height());
    QVERIFY(top(bar).y() + bar->height() <= top(c.bars[1]).y());
}

void TextCompareWindowTest::ReloadShowsTheFilesAsTheyAreNow() {
    Comparison c(Lines(50, [](int i) { return std::to_string(i); }), "0\n");
    c.panes[0]->SetCaret({0, 45});
    WriteFile(c.a, "0\n1\n");
    QVERIFY(c.Run(vl::kCommandReload));
    QCOMPARE(Text(*c.panes[0]->Buffer()), std::string("0\n1\n"));
    // The caret and the view stay within the shorter buffer, and the panes still paint.
    QVERIFY(c.panes[0]->GetCaret().line < c.panes[0]->Buffer()->LineCount());
    QCOMPARE(c.RowColor(0, 1), QColor(0xe0, 0xe0, 0xff));
    QCOMPARE(c.Status(), QStringLiteral("Diff: 1"));
}

void TextCompareWindowTest::TheMapAndTheMergingBarStandBesideThePanes() {
    Comparison c("one\ntwo\nthree\n", "one\n2\nthree\n");
    vl::CTextCompareWindow* window = nullptr;
    for (vl::CView* candidate : c.document->Views())
        if (auto* found = dynamic_cast<vl::CTextCompareWindow*>(candidate)) window = found;
    QVERIFY(window);
    window->Widget()->resize(800, 400);
    QTest::qWait(0);
    vl::CTextCompareMapView& map = window->Map();
    vl::CTextMergeToolBar& bar = window->MergeBar();
    QVERIFY(map.isVisibleTo(window->Widget()) && bar.isVisibleTo(window->Widget()));
    // The bar's first row stands level with the panes' first row, so its buttons sit beside
    // their differences.
    const auto top = [](QWidget* w) { return w->mapToGlobal(QPoint(0, 0)).y(); };
    QVERIFY(std::abs(top(&bar) - top(c.panes[0]->viewport())) <= 2);
    QCOMPARE(map.RowCount(), c.panes[0]->Buffer()->LineCount());
    // The map's pane commands reach the left pane: Find opens its find bar.
    std::unique_ptr<QMenu> menu = map.MakeContextMenu(map.ColumnRect(0).center());
    QAction* find = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("&Find...")) find = action;
    QVERIFY(find && find->isEnabled());
    find->trigger();
    QVERIFY(c.panes[0]->findChild<QLineEdit*>() && c.panes[0]->findChild<QLineEdit*>()->isVisible());
    // The settings hide both bars.
    vl::CTextCompareOptions& options = c.desktop.app->TextOptions();
    options.mapBar = false;
    options.mergingButtons = false;
    c.document->UpdateAllViews(nullptr, vl::kHintSettings);
    QVERIFY(!map.isVisibleTo(window->Widget()) && !bar.isVisibleTo(window->Widget()));
}

void TextCompareWindowTest::IgnoringAnExpressionWithoutOneAsksForIt() {
    Comparison c("one\n", "two\n");
    int page = -1;
    QTimer::singleShot(0, [&] {
        auto* sheet = qobject_cast<vl::CTextComparePropertiesDialog*>(QApplication::activeModalWidget());
        if (!sheet) return;
        page = sheet->Pages()->currentIndex();
        sheet->reject();
    });
    QVERIFY(c.Run(vl::kCommandIgnoreRegExp));
    QCOMPARE(page, int(vl::CTextComparePropertiesDialog::kMethodsPage));
    QCOMPARE(c.document->TextRequest().options & vl::kTextIgnoreRegExp, 0u);
}

std::unique_ptr<QObject> MakeTextCompareWindowTest() {
    return std::make_unique<TextCompareWindowTest>();
}

}  // namespace vltest

#include "TextCompareWindowTest.moc"

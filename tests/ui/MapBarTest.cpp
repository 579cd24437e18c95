// The map bar and the merging bar of a text comparison, over a real comparison document of two
// temporary files and two fake panes, on the offscreen platform.

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/DocManagerEx.h"
#include "support/FakeDocuments.h"
#include "support/FakeTextComparePane.h"
#include "support/TestFiles.h"
#include "text/SyntaxTextLine.h"
#include "textcompare/TextCompareCommands.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextCompareOptions.h"
#include "textcompare/TextCompareView.h"
#include "textcompare/TextMerge.h"
#include "ui/TextCompareMapView.h"
#include "ui/TextMergeToolBar.h"

using namespace vl;

namespace {

// A pane that answers the map's "Go To..." and "Find..." by counting them.
class FakePane : public vltest::FakeTextComparePane {
public:
    explicit FakePane(int side) : FakeTextComparePane(side) {
        OnCommand(kCommandPaneGoTo, [this] { ++goTo; });
        OnCommand(kCommandPaneFind, [this] { ++find; });
    }
    int goTo = 0;
    int find = 0;
};

// `count` lines "line 0", "line 1", ... (the ones listed in capitals), the last without a line
// break so that there are as many rows as lines.
std::string Lines(int count, std::vector<int> changed = {}) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const bool upper = std::find(changed.begin(), changed.end(), i) != changed.end();
        text += (upper ? "LINE " : "line ") + std::to_string(i) + (i + 1 < count ? "\n" : "");
    }
    return text;
}

// Colours as the pixels hold them, whatever colour model they were made in.
QRgb Rgb(const QColor& color) {
    return color.rgb();
}

// A comparison of two texts with its panes, the map and the merging bar.
struct Comparison {
    Comparison(const std::string& left, const std::string& right, QSize mapSize = {40, 500},
               int rowHeight = 16) {
        host.fileWatch = false;
        RegisterTextCompareKind(manager, host, options);
        CTextCompareParams request(0);
        request.sides[0].path = vltest::WriteFile(dir / "left.txt", left);
        request.sides[1].path = vltest::WriteFile(dir / "right.txt", right);
        document = static_cast<CTextCompareDoc*>(manager.OpenComparison(request));
        if (!document) return;
        document->AddView(panes[0]);
        document->AddView(panes[1]);
        map.resize(mapSize);
        map.SetRowHeight(rowHeight);
        map.Attach(document, &panes[0], &panes[1]);
        map.SetActivatePane([this](int side) { activated.push_back(side); });
        bar.resize(28, mapSize.height());
        bar.SetRowHeight(rowHeight);
        bar.Attach(document, &panes[0], &panes[1]);
        bar.SetActivatePane([this](int side) { activated.push_back(side); });
    }
    ~Comparison() {
        map.Attach(nullptr, nullptr, nullptr);
        bar.Attach(nullptr, nullptr, nullptr);
        host.ui.answers = {kAnswerNo, kAnswerNo};  // the copies are not saved
        if (document) document->Template()->CloseDocument(*document);
    }

    std::string Line(int side, int row) const {
        std::string text;
        document->SideObject(side).LineTextWithEnding(row, &text);
        return text;
    }
    QColor Pixel(QPoint point) { return map.grab().toImage().pixelColor(point); }
    QAction* MenuAction(QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions())
            if (action->text() == text) return action;
        return nullptr;
    }

    vltest::TempDir dir;
    vltest::FakeDocumentHost host;
    CTextCompareOptions options;
    CDocManagerEx manager{host, vltest::DetectByContent};
    FakePane panes[2] = {FakePane(0), FakePane(1)};
    CTextCompareDoc* document = nullptr;
    CTextCompareMapView map;
    CTextMergeToolBar bar;
    std::vector<int> activated;
};

}  // namespace

class MapBarTest : public QObject {
    Q_OBJECT

private slots:
    void scaleAndColumns();
    void hitTest_data();
    void hitTest();
    void bandsAndFrameByState_data();
    void bandsAndFrameByState();
    void manyThinBandsStayInsideTheColumn();
    void clickAndDragMoveBothCarets();
    void contextMenuGoesToLinesAndDifferences();
    void buttonsFollowEachSidesLines();
    void noButtonsIntoAReadOnlySideOrUnderAFilter();
    void buttonsCopyAndAltMovesOn();
};

void MapBarTest::scaleAndColumns() {
    // 10 rows in a 500-pixel map: rows stand at most a pane row apart, the columns end early.
    Comparison few(Lines(10), Lines(10, {3}));
    QVERIFY(few.document);
    QCOMPARE(few.map.RowCount(), 10);
    QCOMPARE(few.map.Scale(), 16.0);
    const QRect left = few.map.ColumnRect(0), right = few.map.ColumnRect(1);
    QCOMPARE(left.top(), 4);
    QCOMPARE(left.height(), 160);
    QVERIFY(left.bottom() < 400);
    QCOMPARE(left.left(), 6);
    QCOMPARE(right.right(), 40 - 6 - 1);
    QCOMPARE(left.width(), (40 - 12 - 6) / 2);
    QVERIFY(right.left() - left.right() > 6 - 1);

    // Many rows share the inner height.
    Comparison many(Lines(984), Lines(984), {40, 500});
    QVERIFY(many.document);
    QCOMPARE(many.map.Scale(), 492.0 / 984);
    QCOMPARE(many.map.ColumnRect(0).height(), 492);
}

void MapBarTest::hitTest_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("pane");
    QTest::addColumn<int>("row");
    // 10 rows of 16 pixels from y = 4; left column x 6..16, right column x 23..33.
    QTest::newRow("left column, first row") << QPoint(8, 4) << 0 << 0;
    QTest::newRow("left column, row 2") << QPoint(16, 4 + 2 * 16 + 15) << 0 << 2;
    QTest::newRow("right column, row 3") << QPoint(30, 4 + 3 * 16) << 1 << 3;
    QTest::newRow("the gap between") << QPoint(20, 50) << -1 << 2;
    QTest::newRow("the margin above") << QPoint(10, 0) << -1 << 0;
    QTest::newRow("below the columns") << QPoint(10, 490) << -1 << 9;
}

void MapBarTest::hitTest() {
    QFETCH(QPoint, point);
    QFETCH(int, pane);
    QFETCH(int, row);
    Comparison c(Lines(10), Lines(10, {3}));
    QVERIFY(c.document);
    const CTextCompareMapView::Hit hit = c.map.HitTest(point);
    QCOMPARE(hit.pane, pane);
    QCOMPARE(hit.row, row);
}

void MapBarTest::bandsAndFrameByState_data() {
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QColor>("band");   // both columns at row 3
    QTest::addColumn<QColor>("other");  // both columns at row 1
    QTest::addColumn<QColor>("frame");  // one pixel outside the columns
    const QColor plain = QPalette().color(QPalette::Base);
    const QColor trivial(0xE0, 0xFF, 0xFF);
    QTest::newRow("identical") << "a\nb\nc\nd\ne\n"
                               << "a\nb\nc\nd\ne\n"
                               << plain << plain << QPalette().color(QPalette::Dark);
    QTest::newRow("one changed line") << "a\nb\nc\nd\ne\n"
                                      << "a\nb\nc\nD\ne\n"
                                      << QColor(0xFF, 0xE0, 0xE0) << plain << QColor(Qt::red);
    QTest::newRow("line endings only") << "a\nb\nc\nd\ne\n"
                                       << "a\r\nb\r\nc\r\nd\r\ne\r\n"
                                       << trivial << trivial << QColor(Qt::blue);
}

void MapBarTest::bandsAndFrameByState() {
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QColor, band);
    QFETCH(QColor, other);
    QFETCH(QColor, frame);
    Comparison c(left.toStdString(), right.toStdString());
    QVERIFY(c.document);
    const QImage image = c.map.grab().toImage();
    for (int side = 0; side < 2; ++side) {
        const QRect column = c.map.ColumnRect(side);
        QCOMPARE(image.pixel(column.center().x(), 4 + 3 * 16 + 8), Rgb(band));
        QCOMPARE(image.pixel(column.center().x(), 4 + 1 * 16 + 8), Rgb(other));
        QCOMPARE(image.pixel(column.center().x(), column.bottom() + 1), Rgb(frame));
        QCOMPARE(image.pixel(column.left() - 1, column.center().y()), Rgb(frame));
    }
}

void MapBarTest::manyThinBandsStayInsideTheColumn() {
    // 600 one-row differences above 800 equal rows, in a map 2 rows to the pixel: every band is
    // drawn at least a pixel high, yet the equal rows below keep their place and their colour.
    std::vector<int> changed;
    for (int i = 0; i < 1200; i += 2)
        changed.push_back(i);
    Comparison c(Lines(2000), Lines(2000, changed), {40, 1008});
    QVERIFY(c.document);
    QCOMPARE(c.map.Scale(), 0.5);
    const QImage image = c.map.grab().toImage();
    const int x = c.map.ColumnRect(0).center().x();
    QCOMPARE(image.pixel(x, 4 + 100), qRgb(0xFF, 0xE0, 0xE0));
    QCOMPARE(image.pixel(x, 4 + 800), Rgb(QPalette().color(QPalette::Base)));
    QCOMPARE(image.pixel(x, 4 + 999), Rgb(QPalette().color(QPalette::Base)));
}

void MapBarTest::clickAndDragMoveBothCarets() {
    Comparison c(Lines(100), Lines(100, {50}));
    QVERIFY(c.document);
    c.map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c.map));
    // 100 rows in 492 pixels; a click near the bottom, outside any column, takes the last rows.
    QTest::mouseClick(&c.map, Qt::LeftButton, {}, QPoint(20, 495));
    QCOMPARE(c.panes[0].caret, (TextPosition{0, 99}));
    QCOMPARE(c.panes[1].caret, (TextPosition{0, 99}));
    QCOMPARE(c.panes[0].top, 94);
    QVERIFY(c.activated.empty());

    // Pressing in the right column activates the right pane; dragging carries both carets.
    const int x = c.map.ColumnRect(1).center().x();
    const double scale = c.map.Scale();
    QTest::mousePress(&c.map, Qt::LeftButton, {}, QPoint(x, 4 + int(20 * scale) + 1));
    QCOMPARE(c.activated, std::vector<int>{1});
    QCOMPARE(c.panes[1].caret.line, 20);
    QCOMPARE(c.panes[0].top, 15);
    QMouseEvent move(QEvent::MouseMove, QPointF(x, 4 + int(60 * scale) + 1),
                     c.map.mapToGlobal(QPointF(x, 4 + int(60 * scale) + 1)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&c.map, &move);
    QCOMPARE(c.panes[0].caret.line, 60);
    QCOMPARE(c.panes[1].caret.line, 60);
    QTest::mouseRelease(&c.map, Qt::LeftButton, {}, QPoint(x, 4 + int(60 * scale) + 1));
}

void MapBarTest::contextMenuGoesToLinesAndDifferences() {
    // Differences at rows 2..4 and at row 8.
    Comparison c(Lines(10), Lines(10, {2, 3, 4, 8}));
    QVERIFY(c.document);
    QCOMPARE(c.document->DifferenceCount(), 2);
    const auto rowPoint = [&](int side, int row) {
        return QPoint(c.map.ColumnRect(side).center().x(), 4 + row * 16 + 8);
    };

    // "Go To Here" is named after the line and selects it in both panes.
    std::unique_ptr<QMenu> menu = c.map.MakeContextMenu(rowPoint(1, 6));
    QAction* here = c.MenuAction(*menu, "Go To Line 7");
    QVERIFY(here);
    here->trigger();
    QCOMPARE(c.activated, std::vector<int>{1});
    QCOMPARE(c.panes[0].caret, (TextPosition{0, 6}));
    QCOMPARE(c.panes[1].selectionStart, (TextPosition{0, 6}));
    QCOMPARE(c.panes[1].selectionEnd, (TextPosition{0, 7}));

    // On the first row of a difference it becomes current; on a later row, the next one.
    const struct {
        int row;
        int current;
    } cases[] = {{2, 0}, {3, 1}, {0, 0}, {5, 1}};
    for (const auto& entry : cases) {
        menu = c.map.MakeContextMenu(rowPoint(0, entry.row));
        QAction* difference = c.MenuAction(*menu, "Go To &Difference");
        QVERIFY(difference && difference->isEnabled());
        difference->trigger();
        QCOMPARE(c.document->CurrentDifference(), entry.current);
        QCOMPARE(c.panes[0].selectionStart, c.panes[0].selectionEnd);
    }

    // Off the columns the carets move and no difference is current.
    menu = c.map.MakeContextMenu(QPoint(20, 4 + 5 * 16));
    c.MenuAction(*menu, "Go To &Difference")->trigger();
    QCOMPARE(c.document->CurrentDifference(), -1);
    QCOMPARE(c.panes[1].caret.line, 5);

    // "Go To..." and "Find..." are the left pane's.
    c.MenuAction(*menu, "&Go To...")->trigger();
    c.MenuAction(*menu, "&Find...")->trigger();
    QCOMPARE(c.panes[0].goTo, 1);
    QCOMPARE(c.panes[0].find, 1);
    QCOMPARE(c.panes[1].goTo + c.panes[1].find, 0);

    // Identical files have no difference to go to.
    Comparison same(Lines(10), Lines(10));
    QVERIFY(same.document);
    std::unique_ptr<QMenu> sameMenu = same.map.MakeContextMenu(QPoint(10, 10));
    QVERIFY(!same.MenuAction(*sameMenu, "Go To &Difference")->isEnabled());
}

void MapBarTest::buttonsFollowEachSidesLines() {
    // Three left lines against one right line at rows 1..3, and a left-only line at row 6.
    Comparison c("a\nx1\nx2\nx3\nb\nc\nonly\nd\n", "a\ny\nb\nc\nd\n", {40, 400}, 10);
    QVERIFY(c.document);
    QCOMPARE(c.document->DifferenceCount(), 2);
    const auto& buttons = c.bar.Buttons();
    QCOMPARE(buttons.size(), size_t(4));
    const struct {
        int column;
        QRect rect;
    } expected[] = {
        {0, QRect(0, 10, 12, 30)},
        {1, QRect(28 - 12, 10, 12, 10)},
        {0, QRect(0, 60, 12, 10)},
        {1, QRect(28 - 12, 60, 12, 10)},  // no line of its own: one row to click
    };
    for (size_t i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons[i].column, expected[i].column);
        QCOMPARE(buttons[i].rect, expected[i].rect);
        QCOMPARE(buttons[i].data, int(i / 2));
    }

    // Scrolled past the first difference, only the second has buttons, from the bar's top.
    c.panes[0].top = 5;
    c.bar.OnPanesScrolled();
    QCOMPARE(c.bar.Buttons().size(), size_t(2));
    QCOMPARE(c.bar.Buttons()[0].rect, QRect(0, 10, 12, 10));
    // A difference below the bar gets none.
    c.panes[0].top = 0;
    c.bar.resize(28, 45);
    c.bar.OnPanesScrolled();
    QCOMPARE(c.bar.Buttons().size(), size_t(2));
}

void MapBarTest::noButtonsIntoAReadOnlySideOrUnderAFilter() {
    Comparison c(Lines(6), Lines(6, {2}));
    QVERIFY(c.document);
    c.document->SetSideReadOnly(1, true);
    c.bar.OnCompared();
    QCOMPARE(c.bar.Buttons().size(), size_t(1));
    QCOMPARE(c.bar.Buttons()[0].column, 1);
    QVERIFY(!c.document->CopySection(0, /*toLeft=*/false));
    QCOMPARE(c.Line(1, 2), std::string("LINE 2\n"));

    c.document->SetSideReadOnly(1, false);
    c.document->SetDisplayFilter(kShowDifferent);
    c.bar.OnCompared();
    QVERIFY(c.bar.Buttons().empty());
}

void MapBarTest::buttonsCopyAndAltMovesOn() {
    Comparison c(Lines(6), Lines(6, {1, 4}), {40, 400}, 10);
    QVERIFY(c.document);
    c.bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c.bar));

    // The tool tips say which way a button copies.
    for (const auto& [index, tip] : {std::pair{0, "Copy to Right"}, std::pair{1, "Copy to Left"}}) {
        const QPoint at = c.bar.Buttons()[size_t(index)].rect.center();
        QHelpEvent help(QEvent::ToolTip, at, c.bar.mapToGlobal(at));
        QApplication::sendEvent(&c.bar, &help);
        QCOMPARE(QToolTip::text(), QString(tip));
    }

    // A left button copies its difference to the right, into the right pane made active.
    QTest::mouseClick(&c.bar, Qt::LeftButton, {}, c.bar.Buttons()[0].rect.center());
    QCOMPARE(c.activated, std::vector<int>{1});
    QCOMPARE(c.panes[1].caret.line, 1);
    QCOMPARE(c.Line(1, 1), std::string("line 1\n"));
    QCOMPARE(c.document->DifferenceCount(), 1);
    QCOMPARE(c.document->CurrentDifference(), -1);

    // A right button copies to the left.
    QTest::mouseClick(&c.bar, Qt::LeftButton, {}, c.bar.Buttons()[1].rect.center());
    QCOMPARE(c.Line(0, 4), std::string("LINE 4\n"));
    QCOMPARE(c.document->GetResult(), int(kResultIdentical));

    // With Alt the next difference becomes current, from the row of the copy.
    Comparison alt(Lines(9), Lines(9, {1, 4, 7}), {40, 400}, 10);
    QVERIFY(alt.document);
    alt.bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&alt.bar));
    QTest::mouseClick(&alt.bar, Qt::LeftButton, Qt::AltModifier,
                      alt.bar.Buttons()[1].rect.center());
    QCOMPARE(alt.activated, std::vector<int>{0});
    QCOMPARE(alt.Line(0, 1), std::string("LINE 1\n"));
    QCOMPARE(alt.document->DifferenceCount(), 2);
    QCOMPARE(alt.document->CurrentDifference(), 0);
    QCOMPARE(alt.panes[0].caret, (TextPosition{0, 4}));
}

namespace vltest {
std::unique_ptr<QObject> MakeMapBarTest() {
    return std::make_unique<MapBarTest>();
}
}  // namespace vltest

#include "MapBarTest.moc"

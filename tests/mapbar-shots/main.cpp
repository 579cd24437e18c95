// mapbar-shots: pictures of the map bar and the merging bar beside two simple panes, for looking
// at them as a user would. Writes light.png and dark.png into the folder given, and says how long
// the map takes to draw the comparison (about LINES lines a side, 400 by default) from nothing
// and again from its cached image.
//
//     QT_QPA_PLATFORM=offscreen build/bin/mapbar-shots /tmp/shots [LINES]
//     QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 build/bin/mapbar-shots /tmp/shots2x

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleFactory>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/DocManagerEx.h"
#include "support/FakeDocuments.h"
#include "support/TestFiles.h"
#include "text/SyntaxTextLine.h"
#include "textcompare/TextCompareColors.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextCompareOptions.h"
#include "textcompare/TextCompareView.h"
#include "ui/TextCompareMapView.h"
#include "ui/TextMergeToolBar.h"
#include "ui/TextPaneColors.h"

using namespace vl;

namespace {

// The panes, the merging bar and the map all use this height, so their rows line up. VisibleRows
// divides the pane height by it: a 360-pixel window gives 22 rows.
constexpr int kRowHeight = 16;

// A pane that draws its side's rows in their comparison colours, nothing more.
class SimplePane : public QWidget, public CTextCompareView {
public:
    // Only what painting needs is kept. The selection always reports none, SetSelection ignores
    // its input, and the caret and top row are plain fields.
    SimplePane(CTextCompareDoc& document, int side) : m_document(document), m_side(side) {
        setMinimumWidth(220);
    }
    // Any change the document reports just schedules a repaint.
    void OnUpdate(CView*, int) override { update(); }
    int Side() const override { return m_side; }
    TextPosition GetCaret() const override { return m_caret; }
    void SetCaret(TextPosition position) override { m_caret = position; }
    bool GetSelection(TextPosition*, TextPosition*) const override { return false; }
    void SetSelection(TextPosition, TextPosition) override {}
    int TopRow() const override { return m_top; }
    int VisibleRows() const override { return height() / kRowHeight; }
    void ScrollToRow(int row) override { m_top = row; }

protected:
    // Fills the pane with the palette's base colour, then draws one row per kRowHeight from m_top
    // until the rows or the height run out. A row with a colour index of 0 or more gets a coloured
    // band and black text. Other rows use the palette's text colour, so they stay readable under
    // the dark palette.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Base));
        const CSyntaxEditContext& rows = m_document.DisplayedBuffer(m_side);
        const CTextCompareColors colors;
        for (int row = m_top, y = 0; row < rows.LineCount() && y < height();
             ++row, y += kRowHeight) {
            const int index = RowColorIndex(rows.LineRecord(row)->Flags(), true);
            if (index >= 0)
                painter.fillRect(0, y, width(), kRowHeight, ColorFromRef(colors.Color(index)));
            const std::string_view text = rows.LineRecord(row)->Text();
            painter.setPen(index >= 0 ? QColor(Qt::black) : palette().color(QPalette::Text));
            painter.drawText(QRect(6, y, width() - 6, kRowHeight), Qt::AlignVCenter,
                             QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        }
    }

private:
    CTextCompareDoc& m_document;
    int m_side;
    TextPosition m_caret;
    int m_top = 0;
};

std::string Text(int count, int shift) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i % 37 == 5 + shift) continue;  // lines only the other side has
        text += "line " + std::to_string(i);
        if (i % 23 == 3 && shift) text += " changed";
        text += "\n";
        if (i % 41 == 9 && shift) text += "added A\nadded B\n";
    }
    return text;
}

// Opens the comparison and lays out left pane, merging bar, right pane and map. It attaches the
// bar and map, scrolls to the second difference and hovers the bar's first button. It then times
// two draws of the map and saves a picture of the whole window. The views are removed and both
// bars detached before the document is closed.
bool Shoot(CDocManagerEx& manager, const std::string& left, const std::string& right,
           const QString& path) {
    CTextCompareParams request(0);
    request.sides[0].path = left;
    request.sides[1].path = right;
    auto* document = static_cast<CTextCompareDoc*>(manager.OpenComparison(request));
    if (!document) return false;
    QWidget window;
    // The layout belongs to window, so the widgets added to it become its children and go away
    // with window when Shoot returns.
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* leftPane = new SimplePane(*document, 0);
    auto* rightPane = new SimplePane(*document, 1);
    auto* bar = new CTextMergeToolBar;
    auto* map = new CTextCompareMapView;
    layout->addWidget(leftPane);
    layout->addWidget(bar);
    layout->addWidget(rightPane);
    layout->addWidget(map);
    document->AddView(*leftPane);
    document->AddView(*rightPane);
    bar->SetRowHeight(kRowHeight);
    map->SetRowHeight(kRowHeight);
    bar->Attach(document, leftPane, rightPane);
    map->Attach(document, leftPane, rightPane);
    window.resize(620, 360);
    window.show();
    // Scrolled to the second difference, with the pointer over its left button.
    document->GoToFirstDifference();
    document->GoToNextDifference();
    // The map and bar are told about the scroll and the caret directly, since the panes send no
    // signals of their own.
    map->OnPanesScrolled();
    map->OnCaretMoved();
    bar->OnPanesScrolled();
    QApplication::processEvents();
    // A hover is sent only if the bar has at least one button. The mouse move at the first
    // button's centre puts its hover look into the picture.
    if (!bar->Buttons().empty()) {
        const QPointF at = bar->Buttons().front().rect.center();
        QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
    }
    using Clock = std::chrono::steady_clock;
    const auto milliseconds = [](Clock::time_point from) {
        return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    };
    // OnCompared comes before the first grab, so that grab draws the map from nothing, while the
    // second grab reuses the cached image.
    map->OnCompared();
    const Clock::time_point first = Clock::now();
    map->grab();
    const double fromNothing = milliseconds(first);
    const Clock::time_point again = Clock::now();
    map->grab();
    std::printf("map of %d rows: %.1f ms to draw, %.2f ms to draw again\n", map->RowCount(),
                fromNothing, milliseconds(again));
    const bool saved = window.grab().save(path);
    document->RemoveView(*leftPane);
    document->RemoveView(*rightPane);
    map->Attach(nullptr, nullptr, nullptr);
    bar->Attach(nullptr, nullptr, nullptr);
    document->Template()->CloseDocument(*document);
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: mapbar-shots FOLDER [LINES]\n");
        return 2;
    }
    const std::string folder = argv[1];
    // At least 10 lines are used. A count that atoi cannot read gives 0 and so becomes 10.
    const int lines = argc == 3 ? std::max(10, std::atoi(argv[2])) : 400;
    // Fusion gives the same look whatever the desktop's own style is.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    vltest::TempDir dir;
    vltest::FakeDocumentHost host;
    // File watching is off, so no watcher thread runs while the pictures are taken.
    host.fileWatch = false;
    CTextCompareOptions options;
    CDocManagerEx manager(host, vltest::DetectByContent);
    RegisterTextCompareKind(manager, host, options);
    const std::string left = vltest::WriteFile(dir / "left.txt", Text(lines, 0));
    const std::string right = vltest::WriteFile(dir / "right.txt", Text(lines, 1));
    bool ok = Shoot(manager, left, right, QString::fromStdString(folder + "/light.png"));
    // A dark palette worked out from one colour, as a dark desktop theme gives.
    QApplication::setPalette(QPalette(QColor(0x35, 0x35, 0x35)));
    // The second picture is taken even if the first failed, because Shoot is evaluated before the
    // earlier result is combined with &&.
    ok = Shoot(manager, left, right, QString::fromStdString(folder + "/dark.png")) && ok;
    if (!ok) std::fprintf(stderr, "mapbar-shots: could not write the pictures\n");
    // Exit status 0 means both pictures were written, 1 that one failed, and 2 that the arguments
    // were wrong.
    return ok ? 0 : 1;
}

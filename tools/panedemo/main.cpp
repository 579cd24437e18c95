// panedemo: a text pane on a file, offscreen. Renders the pane to a PNG, or times what a user
// waits for on a large file.
//
//     panedemo shot FILE OUT.png [--dark] [--whitespace] [--endings] [--wrap] [--marks]
//                                [--line N] [--size WxH]
//     panedemo bench FILE
//
// Run it with QT_QPA_PLATFORM=offscreen (and QT_SCALE_FACTOR=2 to look at HiDPI).

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QScrollBar>
#include <QStyleFactory>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/CodePages.h"
#include "text/SyntaxEditContextEx.h"
#include "ui/TextPane.h"

using namespace vl;

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed time since start in fractional milliseconds. It uses the steady clock, so changes to the
// wall clock do not bend the timings.
double Milliseconds(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Finds the VmHWM line of the Linux process status file, which is the peak resident size in
// kilobytes. For example "VmHWM:   123456 kB" gives 123456, because stol skips the spaces and
// stops at the unit. The result is 0 when the file or the line is absent.
long PeakMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

// These fixed colours serve the --dark shot. They are set on the application before the pane is
// constructed, so the pane paints with them.
QPalette DarkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    palette.setColor(QPalette::WindowText, QColor(0xdc, 0xdc, 0xdc));
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    palette.setColor(QPalette::AlternateBase, QColor(0x25, 0x25, 0x25));
    palette.setColor(QPalette::Text, QColor(0xdc, 0xdc, 0xdc));
    palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::ButtonText, QColor(0xdc, 0xdc, 0xdc));
    palette.setColor(QPalette::Highlight, QColor(0x2f, 0x65, 0xca));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

// Loads the file in the default code page with line endings left unspecified, then attaches the
// parser that ParserForPath picks for the path. On failure it prints the error text that LoadText
// filled in.
bool Load(CSyntaxEditContextEx& buffer, const char* path) {
    bool lost = false;
    std::string error;
    const LoadTextResult result =
        buffer.LoadText(path, &lost, LineEndingStyle::Unspecified, DefaultCodePage(), &error);
    if (!LoadedAsText(result)) {
        std::fprintf(stderr, "panedemo: cannot load %s: %s\n", path, error.c_str());
        return false;
    }
    buffer.AttachParser(ParserForPath(path));
    return true;
}

// argv[2] is the file and argv[3] is the PNG; main only calls this when argc >= 4. Options start
// at argv[4], and any word not recognised is skipped silently.
int Shot(int argc, char** argv) {
    CSyntaxEditOptions options;
    int line = 0;
    int width = 720;
    int height = 360;
    bool dark = false;
    bool marks = false;
    for (int i = 4; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--dark")) dark = true;
        if (!std::strcmp(argv[i], "--whitespace")) options.whitespace = true;
        if (!std::strcmp(argv[i], "--endings")) options.lineEndings = true;
        if (!std::strcmp(argv[i], "--wrap")) options.wrapLines = true;
        if (!std::strcmp(argv[i], "--marks")) marks = true;
        // --line and --size consume the next word, and a final one with no value is ignored. A
        // --size of "800" sets only the width, and text that sscanf cannot read keeps 720x360.
        if (!std::strcmp(argv[i], "--line") && i + 1 < argc) line = std::atoi(argv[++i]);
        if (!std::strcmp(argv[i], "--size") && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &width, &height);
    }
    if (dark) QApplication::setPalette(DarkPalette());
    CSyntaxEditContextEx buffer;
    if (!Load(buffer, argv[2])) return 1;
    CTextPane pane;
    pane.SetOptions(options);
    pane.SetBuffer(&buffer);
    pane.resize(width, height);
    pane.show();
    pane.setFocus();
    if (line > 0) pane.GoToLine(line);
    if (marks) {
        // A bookmark, and an edit that gives its line a change mark.
        buffer.MarkLine(pane.Caret().line + 1, kLineBookmark, true, false, true);
        pane.SetCaret({0, pane.Caret().line + 3});
        pane.InsertText("  ");
    }
    // Every shot gets a caret and a two-line selection, placed relative to the current caret line.
    // For a caret on line L, the caret moves to column 3 of L+2, and the selection then runs from
    // column 6 of L+3 to column 2 of L+4, because Caret() is read again after the move.
    pane.SetCaret({3, pane.Caret().line + 2});
    pane.SetSelection({6, pane.Caret().line + 1}, {2, pane.Caret().line + 2});
    // Lets pending layout and paint events run, so that grab captures the finished state.
    QApplication::processEvents();
    // The image format follows the extension of the output name.
    if (!pane.grab().save(QString::fromLocal8Bit(argv[3]))) {
        std::fprintf(stderr, "panedemo: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}

// One paint of the whole pane, as the window system asks for it.
double PaintMs(CTextPane& pane) {
    const auto start = Clock::now();
    // repaint paints at once, unlike update, so the measured time covers the whole paint.
    pane.viewport()->repaint();
    return Milliseconds(start);
}

// Lets the pane finish what it computes while idle; returns how long that took.
double Idle(CTextPane& pane) {
    const auto start = Clock::now();
    // Spins the event loop so the pane's idle work can advance, until IsParsing turns false.
    while (pane.IsParsing())
        QApplication::processEvents();
    return Milliseconds(start);
}

// The order matters. Each "first" jump is timed before Idle lets parsing catch up, and each
// "again" jump is timed after a trip back to the top, so that the view really scrolls again.
int Bench(char** argv) {
    CSyntaxEditContextEx buffer;
    auto start = Clock::now();
    if (!Load(buffer, argv[2])) return 1;
    const double load = Milliseconds(start);

    CTextPane pane;
    pane.resize(1000, 800);
    pane.show();
    // The pane is shown and its events are settled before the clock starts, so window setup is not
    // counted in the first paint.
    QApplication::processEvents();
    start = Clock::now();
    pane.SetBuffer(&buffer);
    pane.viewport()->repaint();
    const double firstPaint = Milliseconds(start);

    pane.SetCaret({0, buffer.LineCount() - 1});
    const double endFirst = PaintMs(pane);
    const double idleParse = Idle(pane);
    pane.SetCaret({0, 0});
    PaintMs(pane);
    pane.SetCaret({0, buffer.LineCount() - 1});
    const double endAgain = PaintMs(pane);
    pane.GoToLine(buffer.LineCount() / 2);
    const double middleFirst = PaintMs(pane);
    Idle(pane);
    pane.SetCaret({0, 0});
    PaintMs(pane);
    pane.GoToLine(buffer.LineCount() / 2);
    const double middleAgain = PaintMs(pane);

    // Typing starts at column 0 of the last line. Each of the 20 keys is timed together with its
    // own synchronous repaint, and the mean is printed.
    pane.SetCaret({0, buffer.LineCount() - 1});
    PaintMs(pane);
    double typing = 0;
    const int keys = 20;
    for (int i = 0; i < keys; ++i) {
        start = Clock::now();
        pane.InsertText("x");
        pane.viewport()->repaint();
        typing += Milliseconds(start);
    }
    std::printf("lines                       %d\n", buffer.LineCount());
    std::printf("load                        %8.1f ms\n", load);
    std::printf("first paint                 %8.1f ms\n", firstPaint);
    // For example, a load of 200 ms and a first paint of 100 ms give 1.50, which is exactly the
    // goal.
    std::printf("load + first paint / load   %8.2f x (goal 1.5)\n", (load + firstPaint) / load);
    std::printf("jump to end, first paint    %8.1f ms\n", endFirst);
    std::printf("parse states to the end     %8.1f ms (idle, in steps)\n", idleParse);
    std::printf("jump to end, again          %8.1f ms\n", endAgain);
    std::printf("jump to middle, first paint %8.1f ms\n", middleFirst);
    std::printf("jump to middle, again       %8.1f ms\n", middleAgain);
    std::printf("type one character + paint  %8.2f ms (mean of %d)\n", typing / keys, keys);
    // Kilobytes divided by 1024; this shows 0.0 when the status file is not there.
    std::printf("peak memory                 %8.1f MB\n", PeakMemoryKb() / 1024.0);
    return 0;
}

}  // namespace

// QApplication must exist before any widget or palette is made. It also removes the arguments Qt
// recognises from argc and argv before the subcommand checks run.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Fusion keeps shots and timings independent of the platform's default style.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // shot needs at least FILE and OUT.png, and bench takes exactly one file. Anything else prints
    // the usage and exits with 2.
    if (argc >= 4 && !std::strcmp(argv[1], "shot")) return Shot(argc, argv);
    if (argc == 3 && !std::strcmp(argv[1], "bench")) return Bench(argv);
    std::fprintf(stderr,
                 "usage: panedemo shot FILE OUT.png [--dark] [--whitespace] [--endings] [--wrap] "
                 "[--marks] [--line N] [--size WxH]\n       panedemo bench FILE\n");
    return 2;
}

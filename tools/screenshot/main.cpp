// screenshot: starts Varnaloft's window offscreen with the given arguments, waits until it is
// idle, optionally runs commands, and writes a PNG of the main window (or of the dialog a
// command opened).
//
//     screenshot --output start.png --dark -- a.txt b.txt
//     screenshot --output options.png --dialog "Options..." --page Colors
//
// Commands are named by their menu text without "&" and shortcut ("Compare Files...").

#include <QAction>
#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/VarnaloftApp.h"
#include "ui/CommandActions.h"
#include "ui/DesktopDocuments.h"
#include "ui/MainFrame.h"
#include "ui/QtUIServices.h"

namespace {

// Holds the command line settings. arguments begins with "varnaloft", standing where argv[0]
// would, and the words after "--" are appended to it.
struct Options {
    QString output = QStringLiteral("varnaloft.png");
    QSize size{1280, 800};
    bool dark = false;
    double scale = 1;
    std::vector<QString> commands;
    QString dialog;
    QString page;  // in the dialog: the tree item or tab to select (a page of the Options)
    std::vector<std::string> arguments{"varnaloft"};
};

void Usage() {
    std::fputs("Usage: screenshot [--output FILE] [--size WxH] [--dark] [--scale N]\n"
               "                  [--command TEXT]... [--dialog TEXT [--page TEXT]]\n"
               "                  [-- VARNALOFT ARGUMENTS]\n",
               stderr);
}

// Returns false, which leads to the usage text and exit 2, for any unknown word or for an option
// with no following value. "--" hands every later word to Varnaloft unread.
bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool hasValue = i + 1 < argc;
        if (word == "--") {
            for (++i; i < argc; ++i) options.arguments.push_back(argv[i]);
        } else if (word == "--dark") {
            options.dark = true;
        } else if (word == "--output" && hasValue) {
            options.output = QString::fromLocal8Bit(argv[++i]);
        } else if (word == "--size" && hasValue) {
            // This needs exactly one 'x', as in "1024x768". A part that does not parse becomes 0
            // through toInt.
            const QStringList parts = QString::fromLatin1(argv[++i]).split('x');
            if (parts.size() != 2) return false;
            options.size = QSize(parts[0].toInt(), parts[1].toInt());
        } else if (word == "--scale" && hasValue) {
            // atof gives 0 for text that is not a number, and 0 differs from 1, so QT_SCALE_FACTOR
            // would then be set to 0.
            options.scale = std::atof(argv[++i]);
        } else if (word == "--command" && hasValue) {
            options.commands.push_back(QString::fromUtf8(argv[++i]));
        } else if (word == "--page" && hasValue) {
            options.page = QString::fromUtf8(argv[++i]);
        } else if (word == "--dialog" && hasValue) {
            options.dialog = QString::fromUtf8(argv[++i]);
        } else {
            return false;
        }
    }
    return true;
}

// Disabled text colours are set in their own colour group, so greyed items stay distinct from
// enabled text on the dark base.
QPalette DarkPalette() {
    QPalette palette;
    const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xe6, 0xe6, 0xe6);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return palette;
}

// The action whose text, without "&", is the name.
QAction* FindAction(QWidget& window, const QString& name) {
    // Only actions added to the window itself are searched, and the first match wins. For example
    // "&Compare Files..." equals "Compare Files...".
    for (QAction* action : window.actions())
        if (action->text().remove('&') == name) return action;
    return nullptr;
}

// In every tree of the dialog, selects the first item whose text matches exactly, searching nested
// items too. In every tab widget, it selects the tab with that label once "&" is removed. Where
// nothing matches, nothing changes.
void SelectPage(QWidget& dialog, const QString& name) {
    for (QTreeWidget* tree : dialog.findChildren<QTreeWidget*>()) {
        const QList<QTreeWidgetItem*> found =
            tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty()) tree->setCurrentItem(found.front());
    }
    for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).remove('&') == name) tabs->setCurrentIndex(i);
}

// The widget is rendered into an image even offscreen. The format follows the extension of path,
// and a failed write is reported and returns false.
bool Save(QWidget& widget, const QString& path) {
    if (widget.grab().save(path)) return true;
    std::fprintf(stderr, "screenshot: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        Usage();
        return 2;
    }
    // Qt reads the platform plugin and the scale factor when the application is built, so both
    // must be set before it. A QT_QPA_PLATFORM already given by the caller is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (options.scale != 1)
        setenv("QT_SCALE_FACTOR", QByteArray::number(options.scale).constData(), 1);
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Varnaloft"));
    if (options.dark) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(DarkPalette());
    }

    vl::CQtUIServices ui;
    vl::CVarnaloftApp app;
    vl::CDesktopDocuments documents(app, ui, vl::DesktopKinds(app));
    // With showing left off, main itself resizes the frame before showing it, so the grab has the
    // requested size.
    documents.SetShowWindow(false);
    // StartUp receives the Varnaloft arguments, such as the files after "--". A failure exits with
    // 2 before any event loop runs.
    if (!app.StartUp(options.arguments, &documents)) return 2;
    vl::CMainFrame& frame = *documents.MainFrame();
    frame.resize(options.size);
    frame.show();

    int status = 0;
    // The window is taken to be idle 300 ms after the loop starts. Commands fire in the order
    // given, and unknown names are reported and skipped without changing status.
    QTimer::singleShot(300, [&] {
        for (const QString& name : options.commands) {
            if (QAction* action = FindAction(frame, name)) action->trigger();
            else std::fprintf(stderr, "screenshot: no command \"%s\"\n", qPrintable(name));
        }
        if (options.dialog.isEmpty()) {
            // Another 200 ms lets whatever the commands started paint before the grab. status
            // becomes 1 only if the PNG cannot be written.
            QTimer::singleShot(200, [&] {
                status = Save(frame, options.output) ? 0 : 1;
                QApplication::quit();
            });
            return;
        }
        QAction* action = FindAction(frame, options.dialog);
        if (!action) {
            std::fprintf(stderr, "screenshot: no command \"%s\"\n", qPrintable(options.dialog));
            status = 2;
            QApplication::quit();
            return;
        }
        // The dialog runs its own loop: it is photographed and closed from inside it.
        QTimer::singleShot(300, [&] {
            // This is the modal dialog open at that moment. If there is none, status becomes 1 and
            // no file is written.
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog && !options.page.isEmpty()) SelectPage(*dialog, options.page);
            // Handles the page change so the grab shows the selected page.
            QApplication::processEvents();
            status = dialog && Save(*dialog, options.output) ? 0 : 1;
            if (dialog) dialog->close();
            // Quit is posted to run after the close, once control is back in an event loop.
            QTimer::singleShot(0, [] { QApplication::quit(); });
        });
        // The timer has to be armed before this call, because trigger does not return while the
        // dialog's loop runs.
        action->trigger();
    });
    QApplication::exec();
    // After the loop ends, documents are closed without asking to save, and then the application
    // shuts down. The exit status is whatever the timers set.
    documents.Manager().CloseAllDocuments(/*ask=*/false);
    app.ShutDown();
    return status;
}

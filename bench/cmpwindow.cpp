// Opens a comparison of two files in the desktop window, offscreen, and times what a user waits
// for: the first painted frame (load, compare, window, paint), a page repaint after a scroll to
// the middle, a jump to the last difference with its repaint, F7 (next difference) with its
// repaint, and Copy All from left to right with its recomparison and repaint. Prints one
// "key: seconds" line each; bench/cmpwindow.sh runs it beside diff -H.
//
//     cmpwindow LEFT RIGHT

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchTiming.h"
#include "app/VarnaloftApp.h"
#include "platform/SettingsStore.h"
#include "textcompare/TextCompareDoc.h"
#include "ui/DesktopDocuments.h"
#include "ui/MainFrame.h"
#include "ui/QtUIServices.h"
#include "ui/TextComparePane.h"

namespace {

// Paints both panes now, as the next frame would. Offscreen a repaint of a widget nobody sees
// may be skipped: rendering into an image runs the same paint code for certain.
void Repaint(vl::CTextComparePane* const panes[2]) {
    for (int side = 0; side < 2; ++side) {
        QWidget* viewport = panes[side]->viewport();
        static QImage image;
        if (image.size() != viewport->size()) image = QImage(viewport->size(), QImage::Format_RGB32);
        viewport->render(&image);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: cmpwindow LEFT RIGHT\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("vl-cmpwindow-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    QApplication application(argc, argv);
    const auto start = vlbench::Clock::now();
    auto store = std::make_unique<vl::CSettingsStore>((home / "settings").string());
    store->WriteProfileInt("Settings", "StartPage", 0);
    vl::CVarnaloftApp app(std::move(store));
    vl::CQtUIServices ui;
    ui.SetScriptedAnswers({});
    int status = 1;
    {
        vl::CDesktopDocuments documents(app, ui, vl::DesktopKinds(app));
        documents.SetShowWindow(false);
        if (!app.StartUp({"varnaloft", argv[1], argv[2]}, &documents)) return 1;
        vl::CMainFrame& frame = *documents.MainFrame();
        frame.resize(1200, 800);
        frame.show();
        auto* document = dynamic_cast<vl::CTextCompareDoc*>(frame.ActiveComparison());
        vl::CTextComparePane* panes[2] = {};
        if (document) {
            for (auto* pane : frame.Area().subWindowList().front()->widget()
                                  ->findChildren<vl::CTextComparePane*>())
                panes[pane->Side()] = pane;
        }
        if (document && panes[0] && panes[1]) {
            QImage window(frame.size(), QImage::Format_RGB32);
            frame.render(&window);
            std::printf("first_frame_s: %.6f\n", vlbench::Seconds(start));
            std::printf("differences: %d\n", document->DifferenceCount());

            auto time = [&](const char* key, const auto& step) {
                const auto begin = vlbench::Clock::now();
                step();
                Repaint(panes);
                std::printf("%s: %.6f\n", key, vlbench::Seconds(begin));
            };
            time("scroll_repaint_s", [&] {
                panes[0]->verticalScrollBar()->setValue(panes[0]->verticalScrollBar()->maximum() / 2);
            });
            time("last_repaint_s", [&] { document->GoToLastDifference(); });
            document->GoToFirstDifference();
            Repaint(panes);
            time("next_s", [&] { document->GoToNextDifference(); });
            time("copy_all_s", [&] { document->CopyAll(/*toLeft=*/false); });
            std::printf("after_copy_all: %d\n", document->DifferenceCount());
            status = 0;
        }
        documents.Manager().CloseAllDocuments(/*ask=*/false);
        app.ShutDown();
    }
    std::filesystem::remove_all(home);
    return status;
}

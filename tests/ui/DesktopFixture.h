#pragma once
// The desktop program started in a test: its own settings store, scripted message boxes, the
// text comparison kind and the main window (offscreen, never maximised).
//
//     DesktopFixture desktop({"varnaloft", a, b});
//     QCOMPARE(desktop.Frame().ComparisonsBar().Documents().size(), size_t(1));

#include <memory>
#include <string>
#include <vector>

#include "app/VarnaloftApp.h"
#include "support/TestFiles.h"
#include "ui/DesktopDocuments.h"
#include "ui/MainFrame.h"
#include "ui/QtUIServices.h"

namespace vltest {

class DesktopFixture {
public:
    explicit DesktopFixture(const std::vector<std::string>& arguments = {"varnaloft"},
                            bool startPage = true);
    ~DesktopFixture();

    vl::CMainFrame& Frame() { return *documents->MainFrame(); }

    TempDir dir;
    vl::CQtUIServices ui;
    std::unique_ptr<vl::CVarnaloftApp> app;
    std::unique_ptr<vl::CDesktopDocuments> documents;
    bool started = false;
};

}  // namespace vltest

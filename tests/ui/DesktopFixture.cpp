/*
 * Starts the desktop program for one test with its settings and data folders inside the fixture's
 * temporary folder, so tests do not see each other's settings or recent lists. The window is shown
 * only if start-up succeeded, and the destructor closes every document without asking before
 * shutting down.
 */
#include "DesktopFixture.h"

#include <cstdlib>

#include "platform/SettingsStore.h"

namespace vltest {

DesktopFixture::DesktopFixture(const std::vector<std::string>& arguments, bool startPage) {
    // The recent comparisons ("MRU.cmp") of each test are its own.
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    auto store = std::make_unique<vl::CSettingsStore>(dir / "settings");
    // Written before the program is built, so it reads the setting at start-up.
    if (!startPage) store->WriteProfileInt("Settings", "StartPage", 0);
    app = std::make_unique<vl::CVarnaloftApp>(std::move(store));
    ui.SetScriptedAnswers({});
    documents = std::make_unique<vl::CDesktopDocuments>(*app, ui, vl::DesktopKinds(*app));
    documents->SetShowWindow(false);
    started = app->StartUp(arguments, documents.get());
    if (started) {
        Frame().resize(900, 600);
        Frame().show();
    }
}

DesktopFixture::~DesktopFixture() {
    // Documents are closed first and without asking, so no message box waits on the test.
    documents->Manager().CloseAllDocuments(/*ask=*/false);
    if (started) app->ShutDown();
    documents.reset();
}

}  // namespace vltest

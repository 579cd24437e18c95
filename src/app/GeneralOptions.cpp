#include "app/GeneralOptions.h"

#include "platform/SettingsStore.h"
#include "platform/SettingsValues.h"

namespace vl {

namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kFileSettings = "Comparisons\\File\\Settings";
constexpr const char* kShellExtension = "Integration\\ShellExtension";

bool InRange(int maxMRU) {
    return maxMRU >= 0 && maxMRU <= CGeneralOptions::kMaxMRULimit;
}

}  // namespace

bool CGeneralOptions::Load(const CSettingsStore& store) {
    const CGeneralOptions defaults;
    showStartPage = ReadSwitch(store, kSettings, "StartPage", defaults.showStartPage);
    startPageLeftPane =
        ReadSwitch(store, kSettings, "StartPageLeftPane", defaults.startPageLeftPane);
    watchFiles = ReadSwitch(store, kFileSettings, "FileWatch", defaults.watchFiles);
    longTitle = ReadSwitch(store, kSettings, "LongTitle", defaults.longTitle);
    tabbedDocuments = ReadSwitch(store, kSettings, "TabbedDocuments", defaults.tabbedDocuments);
    floatToolBar = ReadSwitch(store, kSettings, "FloatToolBar", defaults.floatToolBar);
    synchronizedScrolling =
        ReadSwitch(store, kSettings, "SynchronizedScrolling", defaults.synchronizedScrolling);
    paneLayout = store.GetProfileInt(kSettings, "PaneLayout", defaults.paneLayout);
    maxMRU = store.GetProfileInt(kSettings, "MaxMRU", defaults.maxMRU);
    if (!InRange(maxMRU)) maxMRU = kDefaultMaxMRU;
    cascadedShellMenu = ReadSwitch(store, kShellExtension, "Cascaded", defaults.cascadedShellMenu);
    folderBackgroundMenu =
        ReadSwitch(store, kShellExtension, "Background", defaults.folderBackgroundMenu);
    return true;
}

bool CGeneralOptions::Save(CSettingsStore& store) const {
    store.BeginBatch();
    WriteSwitch(store, kSettings, "StartPage", showStartPage);
    WriteSwitch(store, kSettings, "StartPageLeftPane", startPageLeftPane);
    WriteSwitch(store, kFileSettings, "FileWatch", watchFiles);
    WriteSwitch(store, kSettings, "LongTitle", longTitle);
    WriteSwitch(store, kSettings, "TabbedDocuments", tabbedDocuments);
    WriteSwitch(store, kSettings, "FloatToolBar", floatToolBar);
    WriteSwitch(store, kSettings, "SynchronizedScrolling", synchronizedScrolling);
    store.WriteProfileInt(kSettings, "PaneLayout", paneLayout);
    if (InRange(maxMRU)) store.WriteProfileInt(kSettings, "MaxMRU", maxMRU);
    WriteSwitch(store, kShellExtension, "Cascaded", cascadedShellMenu);
    WriteSwitch(store, kShellExtension, "Background", folderBackgroundMenu);
    return store.EndBatch();
}

}  // namespace vl

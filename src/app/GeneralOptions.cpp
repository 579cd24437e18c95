/*
 * Loads and saves the general options through one table of fields spread over three settings
 * sections. Load reads every field with a default-constructed instance as the fallback and always
 * reports success. Save writes the whole table inside one store batch and returns what ending the
 * batch reports.
 */
#include "app/GeneralOptions.h"

#include "platform/SettingsFields.h"
#include "platform/SettingsStore.h"

namespace vl {

namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kFileSettings = "Comparisons\\File\\Settings";
constexpr const char* kShellExtension = "Integration\\ShellExtension";

// Bounds the recent-list size as used by the "MaxMRU" field. For example, 0 and 999 pass, while -1
// and 1000 fail and so are neither read nor written.
bool InRange(int maxMRU) {
    return maxMRU >= 0 && maxMRU <= CGeneralOptions::kMaxMRULimit;
}

using Options = CGeneralOptions;

// "MaxMRU" outside 0..999 reads as the default and is never written.
constexpr SettingField<Options> kFields[] = {
    {kSettings, "StartPage", &Options::showStartPage},
    {kSettings, "StartPageLeftPane", &Options::startPageLeftPane},
    {kFileSettings, "FileWatch", &Options::watchFiles},
    {kSettings, "LongTitle", &Options::longTitle},
    {kSettings, "TabbedDocuments", &Options::tabbedDocuments},
    {kSettings, "FloatToolBar", &Options::floatToolBar},
    {kSettings, "SynchronizedScrolling", &Options::synchronizedScrolling},
    {kSettings, "PaneLayout", &Options::paneLayout},
    {kSettings, "MaxMRU", &Options::maxMRU, InRange, /*writeRefused=*/false},
    {kShellExtension, "Cascaded", &Options::cascadedShellMenu},
    {kShellExtension, "Background", &Options::folderBackgroundMenu},
};

}  // namespace

bool CGeneralOptions::Load(const CSettingsStore& store) {
    // A value the range check refuses leaves the default in place, so Load has no failure to
    // report.
    LoadSettingFields(store, kFields, *this, CGeneralOptions());
    return true;
}

bool CGeneralOptions::Save(CSettingsStore& store) const {
    store.BeginBatch();
    SaveSettingFields(store, kFields, *this);
    return store.EndBatch();
}

}  // namespace vl

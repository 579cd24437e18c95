/*
 * Loads and saves the program-wide folder comparison defaults. Five fields come from a table, and
 * the default filter sets are read and written by their own functions. Load reads the table first
 * and then the filters. Save writes both inside one store batch.
 */
#include "app/FolderCompareOptions.h"

#include "folder/FilterSettings.h"
#include "platform/SettingsFields.h"
#include "platform/SettingsStore.h"

namespace vl {

CFolderCompareOptions::CFolderCompareOptions() {
    // The filter sets get their defaults in the body because, unlike the other members, they have
    // no in-class initialiser.
    defaultFilters.SetDefaults();
}

namespace {

using Options = CFolderCompareOptions;
constexpr const char* kSection = Options::kSection;

// The default filters have their own fields under "DefaultFilters" (FilterSettings.h).
constexpr SettingField<Options> kFields[] = {
    {kSection, "DefaultMethods", &Options::defaultMethods},
    {kSection, "GridLines", &Options::gridLines},
    {kSection, "ShellCommands", &Options::shellCommands},
    {kSection, "MapBar", &Options::mapBar},
    {kSection, "MergingButtons", &Options::mergingButtons},
};

}  // namespace

bool CFolderCompareOptions::Load(const CSettingsStore& store) {
    // A freshly built instance is passed as the source of defaults for the table's fields. Load
    // always returns true, whatever the store holds.
    LoadSettingFields(store, kFields, *this, CFolderCompareOptions());
    LoadDefaultFilters(store, defaultFilters);
    return true;
}

bool CFolderCompareOptions::Save(CSettingsStore& store) const {
    store.BeginBatch();
    SaveSettingFields(store, kFields, *this);
    SaveDefaultFilters(store, defaultFilters);
    // The result of the whole save is whatever ending the batch reports.
    return store.EndBatch();
}

}  // namespace vl

#include "app/FolderCompareOptions.h"

#include "folder/FilterSettings.h"
#include "platform/SettingsStore.h"
#include "platform/SettingsValues.h"

namespace vl {

CFolderCompareOptions::CFolderCompareOptions() {
    defaultFilters.SetDefaults();
}

bool CFolderCompareOptions::Load(const CSettingsStore& store) {
    const CFolderCompareOptions defaults;
    defaultMethods = static_cast<uint32_t>(
        store.GetProfileInt(kSection, "DefaultMethods", static_cast<int>(defaults.defaultMethods)));
    LoadDefaultFilters(store, defaultFilters);
    gridLines = ReadSwitch(store, kSection, "GridLines", defaults.gridLines);
    shellCommands = ReadSwitch(store, kSection, "ShellCommands", defaults.shellCommands);
    mapBar = ReadSwitch(store, kSection, "MapBar", defaults.mapBar);
    mergingButtons = ReadSwitch(store, kSection, "MergingButtons", defaults.mergingButtons);
    return true;
}

bool CFolderCompareOptions::Save(CSettingsStore& store) const {
    store.BeginBatch();
    store.WriteProfileInt(kSection, "DefaultMethods", static_cast<int>(defaultMethods));
    SaveDefaultFilters(store, defaultFilters);
    WriteSwitch(store, kSection, "GridLines", gridLines);
    WriteSwitch(store, kSection, "ShellCommands", shellCommands);
    WriteSwitch(store, kSection, "MapBar", mapBar);
    WriteSwitch(store, kSection, "MergingButtons", mergingButtons);
    return store.EndBatch();
}

}  // namespace vl

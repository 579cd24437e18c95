/*
 * Reads and writes the extended folder comparison settings, two switches and two bit words, under
 * the class's own section. Load uses a default-constructed instance for the value of each missing
 * key and always returns true. Save writes all four keys inside one store batch and returns the
 * batch's result.
 */
#include "app/FolderCompareOptionsEx.h"

#include "platform/SettingsStore.h"
#include "platform/SettingsValues.h"

namespace vl {

bool CFolderCompareOptionsEx::Load(const CSettingsStore& store) {
    const CFolderCompareOptionsEx defaults;
    ignoreSubfolderDifferences = ReadSwitch(store, kSection, "IgnoreSubfolderDifferences",
                                            defaults.ignoreSubfolderDifferences);
    showBaseFolders = ReadSwitch(store, kSection, "ShowBaseFolders", defaults.showBaseFolders);
    // The bit words are stored as int. Under C++20 the casts to int and back are modular, so a
    // word with the top bit set is stored as a negative number and reads back unchanged.
    columns = static_cast<uint32_t>(
        store.GetProfileInt(kSection, "Columns", static_cast<int>(defaults.columns)));
    displayFilters = static_cast<uint32_t>(
        store.GetProfileInt(kSection, "DisplayFilters", static_cast<int>(defaults.displayFilters)));
    return true;
}

bool CFolderCompareOptionsEx::Save(CSettingsStore& store) const {
    store.BeginBatch();
    WriteSwitch(store, kSection, "IgnoreSubfolderDifferences", ignoreSubfolderDifferences);
    WriteSwitch(store, kSection, "ShowBaseFolders", showBaseFolders);
    store.WriteProfileInt(kSection, "Columns", static_cast<int>(columns));
    store.WriteProfileInt(kSection, "DisplayFilters", static_cast<int>(displayFilters));
    return store.EndBatch();
}

}  // namespace vl

/*
 * Loads and saves the extended folder comparison settings through one field table, and builds new
 * folder requests from both sets of program defaults.
 */
#include "folder/FolderCompareOptionsEx.h"

#include "folder/FolderCompareOptions.h"

#include "platform/SettingsFields.h"
#include "platform/SettingsStore.h"

namespace vl {

namespace {

using Options = CFolderCompareOptionsEx;
constexpr const char* kSection = Options::kSection;

constexpr SettingField<Options> kFields[] = {
    {kSection, "IgnoreSubfolderDifferences", &Options::ignoreSubfolderDifferences},
    {kSection, "ShowBaseFolders", &Options::showBaseFolders},
    {kSection, "Columns", &Options::columns},
    {kSection, "DisplayFilters", &Options::displayFilters},
};

}  // namespace

// Always returns true, whatever the store holds.
bool CFolderCompareOptionsEx::Load(const CSettingsStore& store) {
    LoadSettingFields(store, kFields, *this, CFolderCompareOptionsEx());
    return true;
}

bool CFolderCompareOptionsEx::Save(CSettingsStore& store) const {
    store.BeginBatch();
    SaveSettingFields(store, kFields, *this);
    return store.EndBatch();
}

}  // namespace vl

namespace vl {

// The methods come from the main defaults and the options word from the extended ones; the filters
// are the defaults the request constructor sets. For example, ignoreSubfolderDifferences on gives
// options 0x10.
CFolderCompareParams NewFolderRequest(const CFolderCompareOptions& defaults,
                                      const CFolderCompareOptionsEx& extended) {
    return CFolderCompareParams(defaults.defaultMethods, extended.NewRequestOptions());
}

}  // namespace vl

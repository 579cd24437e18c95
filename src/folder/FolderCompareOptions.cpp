/*
 * Loads and saves the program-wide folder comparison defaults: the plain fields through one field
 * table, the default filters through their own fields, then the colour table and the screen font,
 * each from its own section.
 */
#include "folder/FolderCompareOptions.h"

#include "folder/FilterSettings.h"
#include "platform/SettingsFields.h"
#include "platform/SettingsStore.h"

namespace vl {

CFolderCompareOptions::CFolderCompareOptions() {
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

// The colours start from the built-in table before the stored table is read over them, and a
// freshly built options object gives the fallback font. Always returns true.
bool CFolderCompareOptions::Load(const CSettingsStore& store) {
    LoadSettingFields(store, kFields, *this, CFolderCompareOptions());
    LoadDefaultFilters(store, defaultFilters);
    colors = kDefaultColors;
    ReadColorTable(store, kColorsSection, colors);
    screenFont = ReadFont(store, kFontsSection, "Screen", CFolderCompareOptions().screenFont);
    return true;
}

// Every write goes into one batch, and the answer is whether that batch ended well.
bool CFolderCompareOptions::Save(CSettingsStore& store) const {
    store.BeginBatch();
    SaveSettingFields(store, kFields, *this);
    SaveDefaultFilters(store, defaultFilters);
    WriteColorTable(store, kColorsSection, colors);
    // The default font is not written, so that a later default applies.
    if (!screenFont.face.empty()) WriteFont(store, kFontsSection, "Screen", screenFont);
    return store.EndBatch();
}

}  // namespace vl

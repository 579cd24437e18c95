/*
 * Reads and writes CHexEditOptions through a settings store. The plain fields go through one table
 * of section, key and member, so Load and Save always agree on names. Colours and the recent find
 * list use their own readers and writers.
 */
#include "binary/HexEditOptions.h"

#include "platform/SettingsFields.h"
#include "platform/SettingsStore.h"

namespace vl {
namespace {

using Options = CHexEditOptions;
constexpr const char* kSection = Options::kSection;
constexpr const char* kFonts = Options::kFontsSection;

// Both LoadSettingFields and SaveSettingFields walk this table, so a new plain setting needs only
// one row here.
constexpr SettingField<Options> kFields[] = {
    {kSection, "Uppercase", &Options::uppercase},
    {kSection, "DecAddresses", &Options::decAddresses},
    {kSection, "CharArea", &Options::charArea},
    {kSection, "RowSize", &Options::rowSize},
    {kSection, "GroupSize", &Options::groupSize},
    {kSection, "Backup", &Options::backup},
    {kFonts, "ScreenANSI", &Options::screenAnsi},
    {kFonts, "ScreenOEM", &Options::screenOem},
};

}  // namespace

CHexEditOptions::CHexEditOptions()
    : colors{MakeColor(0, 0, 0), MakeColor(255, 255, 255), MakeColor(128, 128, 128),
             MakeColor(255, 0, 0), MakeColor(0, 0, 128)},
      screenAnsi{"Courier New"},
      screenOem{"Terminal"},
      recentFind(kRecentHexFind) {}

bool CHexEditOptions::Load(const CSettingsStore& store) {
    // A freshly built CHexEditOptions supplies the defaults for values missing from the store.
    LoadSettingFields(store, kFields, *this, CHexEditOptions());
    // Stored sizes that no row layout can use are brought into range rather than refused.
    if (rowSize < 4 || rowSize > 1024) rowSize = 4;
    if (groupSize < 2) groupSize = 2;
    ReadColorTable(store, kColorsSection, colors);
    recentFind.Read(store);
    return true;
}

bool CHexEditOptions::Save(CSettingsStore& store) const {
    // Every write falls between BeginBatch and EndBatch, and EndBatch's result becomes Save's
    // result.
    store.BeginBatch();
    SaveSettingFields(store, kFields, *this);
    WriteColorTable(store, kColorsSection, colors);
    recentFind.Write(store);
    return store.EndBatch();
}

}  // namespace vl

#pragma once
// The hex editor's settings: display choices, the save backup switch, five colours, two screen
// fonts and the recent search texts. Read at start-up, written when the program ends.

#include <array>
#include <cstdint>

#include "platform/SettingsRecentList.h"
#include "platform/SettingsValues.h"

namespace vl {

class CSettingsStore;

class CHexEditOptions {
public:
    static constexpr const char* kSection = "Components\\HexEdit\\Settings";
    static constexpr const char* kColorsSection = "Components\\HexEdit\\Settings\\Colors";
    static constexpr const char* kFontsSection = "Components\\HexEdit\\Settings\\Fonts";

    // The colours by their index in the stored table.
    enum ColorIndex { kText, kBackground, kAddress, kChanged, kSelection, kColorCount };

    CHexEditOptions();

    bool uppercase = true;      // hexadecimal digits in upper case
    bool decAddresses = false;  // addresses in decimal
    bool charArea = true;       // the character column is shown
    int32_t rowSize = 16;       // bytes per row, 4 to 1024
    int32_t groupSize = 4;      // bytes per group, at least 2
    bool backup = false;        // saving keeps the previous file as ".bak"
    std::array<ColorRef, kColorCount> colors;
    FontSetting screenAnsi;
    FontSetting screenOem;
    CSettingsRecentList recentFind;

    // Reads every value; a missing one keeps its default. Never fails.
    bool Load(const CSettingsStore& store);
    bool Save(CSettingsStore& store) const;
};

}  // namespace vl

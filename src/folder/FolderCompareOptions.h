#pragma once
// The program-wide folder comparison defaults: the methods word and the filter sets that new
// folder comparisons start from, and the view choices kept beside them.

#include <array>
#include <cstdint>

#include "folder/FileFilters.h"
#include "folder/FolderCompareParams.h"
#include "platform/SettingsValues.h"

namespace vl {

class CSettingsStore;

// The colours of the folder views, 0x00BBGGRR, by their index.
class CFolderCompareColors {
public:
    static constexpr const char* kColorsSection = "Comparisons\\Folder\\Settings\\Colors";
    static constexpr size_t kColorCount = 11;
    // 0 window, 1 row not compared yet, 2 same path, 3 different, 4 text of a differing cell,
    // 5 light cyan, 6 text of the newer or larger side, 7 the side of a one-sided row that has
    // the item, 8 the side that lacks it, 9 text of a side gone from disk, 10 its background.
    static constexpr std::array<ColorRef, kColorCount> kDefaultColors = {
        0xFFFFFF, 0xF0FFFF, 0xDDFFE0, 0xE0E0FF, 0x0000FF, 0xFFFFE0,
        0xFF0000, 0xFFE0E0, 0xF0F0F0, 0x808080, 0xF0F0F0};

    std::array<ColorRef, kColorCount> colors = kDefaultColors;
};

class CFolderCompareOptions : public CFolderCompareColors {
public:
    static constexpr const char* kSection = "Comparisons\\Folder\\Settings";
    static constexpr const char* kFontsSection = "Comparisons\\Folder\\Settings\\Fonts";

    CFolderCompareOptions();

    uint32_t defaultMethods = kDefaultFolderMethods;
    CFileFiltersEx defaultFilters;
    bool gridLines = false;
    bool shellCommands = true;
    bool mapBar = true;
    bool mergingButtons = true;
    // No face name stands for the toolkit's default font.
    FontSetting screenFont;

    bool Load(const CSettingsStore& store);
    bool Save(CSettingsStore& store) const;
};

}  // namespace vl

#pragma once
// The extended folder comparison settings: whether new requests ignore subfolder differences,
// and the view choices of new folder comparisons.

#include <cstdint>

namespace vl {

class CSettingsStore;

class CFolderCompareOptionsEx {
public:
    static constexpr const char* kSection = "Comparisons\\Folder\\Settings";

    bool ignoreSubfolderDifferences = true;  // new requests get folder option 0x10
    bool showBaseFolders = false;
    uint32_t columns = 0xFFFF;        // a bit per visible column
    uint32_t displayFilters = 0x333;  // rows a new comparison shows

    bool Load(const CSettingsStore& store);
    bool Save(CSettingsStore& store) const;
};

}  // namespace vl

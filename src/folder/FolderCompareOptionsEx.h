#pragma once
// The extended folder comparison settings: whether new requests ignore subfolder differences,
// and the view choices of new folder comparisons.

#include <cstdint>

#include "folder/FolderCompareParams.h"

namespace vl {

class CFolderCompareOptions;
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

    // The folder options a new request starts with.
    uint32_t NewRequestOptions() const {
        return ignoreSubfolderDifferences ? kFolderOptionIgnoreSubfolderDifferences : 0;
    }
};

// A new folder request from the program's defaults: no filtering, the default methods, and the
// ignore subfolder differences option when the extended defaults ask for it.
CFolderCompareParams NewFolderRequest(const CFolderCompareOptions& defaults,
                                      const CFolderCompareOptionsEx& extended);

}  // namespace vl

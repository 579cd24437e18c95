#pragma once
// The program-wide folder comparison defaults: the methods word and the filter sets that new
// folder comparisons start from, and the view choices kept beside them.

#include <cstdint>

#include "folder/FileFilters.h"
#include "folder/FolderCompareParams.h"

namespace vl {

class CSettingsStore;

class CFolderCompareOptions {
public:
    static constexpr const char* kSection = "Comparisons\\Folder\\Settings";

    CFolderCompareOptions();

    uint32_t defaultMethods = kDefaultFolderMethods;
    CFileFiltersEx defaultFilters;
    bool gridLines = false;
    bool shellCommands = true;
    bool mapBar = true;
    bool mergingButtons = true;

    bool Load(const CSettingsStore& store);
    bool Save(CSettingsStore& store) const;
};

}  // namespace vl

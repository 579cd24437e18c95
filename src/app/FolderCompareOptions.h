#pragma once
// The program-wide folder comparison defaults: the methods word and the filter sets that new
// folder comparisons start from, and the view choices kept beside them.

#include <cstdint>

#include "folder/FileFilters.h"

namespace vl {

class CSettingsStore;

// Folder compare method bits.
constexpr uint32_t kFolderMethodType = 0x1;
constexpr uint32_t kFolderMethodTime = 0x10;
constexpr uint32_t kFolderMethodSize = 0x100;
constexpr uint32_t kFolderMethodAttributes = 0x1000;
constexpr uint32_t kFolderMethodVersion = 0x10000;
constexpr uint32_t kFolderMethodCrc = 0x100000;
constexpr uint32_t kFolderMethodBinary = 0x200000;
constexpr uint32_t kFolderMethodText = 0x400000;
// The methods of a new folder comparison until the user chooses others.
constexpr uint32_t kDefaultFolderMethods = kFolderMethodTime | kFolderMethodSize;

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

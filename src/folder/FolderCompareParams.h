#pragma once
// A request to compare two folders: the filter sets, the compare methods and the folder options.

#include <cstdint>
#include <span>

#include "folder/FileFilters.h"
#include "framework/CompareParams.h"
#include "framework/OptionWords.h"

namespace vl {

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

// Folder option bits.
constexpr uint32_t kFolderOptionIgnoreSubfolders = 0x1;
constexpr uint32_t kFolderOptionAutoScanSubfolders = 0x2;
constexpr uint32_t kFolderOptionIgnoreSubfolderDifferences = 0x10;

// The command line's words of the method and option bits, in the order a command line lists
// them.
std::span<const OptionWord> FolderMethodWords();
std::span<const OptionWord> FolderOptionWords();

class CFolderCompareParams : public CCompareParams, public CFileFiltersEx {
public:
    // A new request: no filtering, the given methods and options (the program's defaults; built
    // in: time and size, and the ignore subfolder differences option).
    explicit CFolderCompareParams(uint32_t methods = kDefaultFolderMethods,
                                  uint32_t folderOptions = kFolderOptionIgnoreSubfolderDifferences);

    std::unique_ptr<CCompareParams> Clone() const override;

    uint32_t method;   // folder compare method bits
    uint32_t options;  // folder option bits

protected:
    bool SameOptions(const CCompareParams& other) const override;
    void AppendKindOptions(std::string& line, bool abbreviated) const override;
};

}  // namespace vl

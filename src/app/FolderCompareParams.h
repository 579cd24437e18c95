#pragma once
// A request to compare two folders: the filter sets, the compare methods and the folder options.

#include <cstdint>

#include "app/CompareParams.h"
#include "folder/FileFilters.h"

namespace vl {

class CFolderCompareOptions;
class CFolderCompareOptionsEx;

class CFolderCompareParams : public CCompareParams, public CFileFiltersEx {
public:
    // A new request with the built-in defaults: no filtering, time and size, and the ignore
    // subfolder differences option.
    CFolderCompareParams();
    // A new request: no filtering, the default methods, and the ignore subfolder differences
    // option when the extended defaults ask for it.
    CFolderCompareParams(const CFolderCompareOptions& defaults,
                         const CFolderCompareOptionsEx& extended);

    std::unique_ptr<CCompareParams> Clone() const override;

    uint32_t method;   // folder compare method bits
    uint32_t options;  // folder option bits

protected:
    bool SameOptions(const CCompareParams& other) const override;
    void AppendKindOptions(std::string& line, bool abbreviated) const override;
};

}  // namespace vl

#pragma once
// A request to compare two text files.

#include <cstdint>
#include <string>

#include "app/CompareParams.h"

namespace vl {

class CTextCompareOptions;

class CTextCompareParams : public CCompareParams {
public:
    // A new request: the built-in default methods word and an empty pattern.
    CTextCompareParams();
    // A new request: the methods word of the program's defaults and an empty pattern.
    explicit CTextCompareParams(const CTextCompareOptions& defaults);

    std::unique_ptr<CCompareParams> Clone() const override;

    uint32_t options;     // methods word
    std::string pattern;  // lines matching it are ignored while the pattern bit is set

protected:
    bool SameOptions(const CCompareParams& other) const override;
    void AppendKindOptions(std::string& line, bool abbreviated) const override;
};

}  // namespace vl

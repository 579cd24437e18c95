#pragma once
// A request to compare two files byte by byte.

#include <cstdint>

#include "framework/CompareParams.h"

namespace vl {

class CBinaryCompareParams : public CCompareParams {
public:
    CBinaryCompareParams() : CCompareParams(kBinary) {}

    std::unique_ptr<CCompareParams> Clone() const override;

    uint32_t extra = 0;  // 0 in every request the program makes; only takes part in sameness

protected:
    bool SameOptions(const CCompareParams& other) const override;
    void AppendKindOptions(std::string& line, bool abbreviated) const override;
};

}  // namespace vl

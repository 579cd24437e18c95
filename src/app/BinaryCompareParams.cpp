/*
 * Holds a byte-by-byte comparison request, whose only own option, extra, takes part in sameness.
 */
#include "app/BinaryCompareParams.h"

namespace vl {

std::unique_ptr<CCompareParams> CBinaryCompareParams::Clone() const {
    return std::make_unique<CBinaryCompareParams>(*this);
}

bool CBinaryCompareParams::SameOptions(const CCompareParams& other) const {
    // The cast assumes other is a binary request; callers must compare only requests of the same
    // kind.
    return extra == static_cast<const CBinaryCompareParams&>(other).extra;
}

void CBinaryCompareParams::AppendKindOptions(std::string& line, bool abbreviated) const {
    line += abbreviated ? " /t:b" : " /type:binary";
}

}  // namespace vl

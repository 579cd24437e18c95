#pragma once
// The comparison state a comparison document owns: its result code, shared by every kind, and
// what each kind adds to prepare and compute its comparison.

#include "text/CompareResult.h"

namespace vl {

class CCompareContext {
public:
    virtual ~CCompareContext() = default;
    int GetResult() const { return m_result; }
    void SetResult(int result) { m_result = result; }

private:
    int m_result = kResultUnknown;
};

}  // namespace vl

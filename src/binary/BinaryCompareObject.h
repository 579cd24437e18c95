#pragma once
// One side of a binary comparison: a byte buffer that the comparison's worker reads through a
// descriptor of its own, and that holds the comparison's lock while its contents change.

#include <cstdint>
#include <mutex>
#include <string>

#include "binary/HexEditContext.h"
#include "platform/FileDescriptor.h"

namespace vl {

class CBinaryCompareContext;

// What the comparison keeps of a side: a descriptor of the side's file for the worker, so that
// the worker never depends on the editing descriptor, which a save replaces.
class CBinaryCompareData {
public:
    // Makes the descriptor name the side's current file (again after the side reopened or closed
    // it); false when it cannot be had. Called with the comparison's lock held.
    bool RefreshCompareFile(const CHexEditContext& side);
    int CompareFile() const { return m_compareFile.get(); }
    void CloseCompareFile() { m_compareFile.reset(); }

private:
    UniqueFd m_compareFile;
    uint64_t m_generation = 0;
};

class CBinaryCompareObject : public CHexEditContext, public CBinaryCompareData {
public:
    explicit CBinaryCompareObject(CBinaryCompareContext* context = nullptr) : m_context(context) {}
    ~CBinaryCompareObject() override;

    CBinaryCompareContext* GetContext() const { return m_context; }
    void SetContext(CBinaryCompareContext* context) { m_context = context; }

    std::string text;
    uint32_t word = 0;

protected:
    std::unique_lock<std::mutex> LockForChange() override;

private:
    CBinaryCompareContext* m_context;  // not owned
};

}  // namespace vl

#include "binary/BinaryCompareObject.h"

#include <fcntl.h>

#include "binary/BinaryCompareContext.h"

namespace vl {

bool CBinaryCompareData::RefreshCompareFile(const CHexEditContext& side) {
    if (!side.IsFileOpen()) {
        m_compareFile.reset();
        m_generation = side.GetFileGeneration();
        return true;
    }
    if (m_compareFile && m_generation == side.GetFileGeneration()) return true;
    // A duplicate names the very file the side holds, even after another file took its path;
    // reads go through pread, so the shared position never matters.
    m_compareFile.reset(::fcntl(side.GetFileDescriptor(), F_DUPFD_CLOEXEC, 0));
    m_generation = side.GetFileGeneration();
    return static_cast<bool>(m_compareFile);
}

CBinaryCompareObject::~CBinaryCompareObject() {
    // The worker must not walk the spans while they go.
    const auto lock = LockForChange();
    CloseCompareFile();
}

std::unique_lock<std::mutex> CBinaryCompareObject::LockForChange() {
    if (!m_context) return {};
    return std::unique_lock(m_context->ComparisonLock());
}

}  // namespace vl

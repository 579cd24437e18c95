/*
 * Makes inputs that own size bytes plus two spare bytes after them: the string constructor
 * allocates through WithSize and copies in, and Truncate can only shrink the size.
 */
#include "textcompare/TextCompareInput.h"

#include <cstring>

namespace vl {

CTextCompareInput::CTextCompareInput(std::string_view bytes) : CTextCompareInput(WithSize(bytes.size())) {
    // memcpy is skipped for an empty view, whose data pointer may be null.
    if (!bytes.empty()) std::memcpy(m_bytes.data(), bytes.data(), bytes.size());
}

CTextCompareInput CTextCompareInput::WithSize(size_t size) {
    CTextCompareInput input;
    input.m_bytes = CLargeArray<char>(size + 2);
    input.m_size = size;
    return input;
}

void CTextCompareInput::Truncate(size_t size) {
    if (size < m_size) m_size = size;
}

}  // namespace vl

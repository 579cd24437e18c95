#pragma once
// The bytes of one side of a text comparison, handed to the line difference engine.

#include "textcompare/LargeBuffer.h"

#include <cstddef>
#include <string_view>

namespace vl {

// Owns its bytes and keeps room for two more at the end (the engine closes an unterminated last
// line and stores a terminating 0), so a file can be read straight into it and compared without
// a second copy.
class CTextCompareInput {
public:
    CTextCompareInput() = default;
    explicit CTextCompareInput(std::string_view bytes);
    // Size zero bytes, to be filled through Data().
    static CTextCompareInput WithSize(size_t size);

    // Size() + 2 bytes are writable; the engine uses the last two.
    char* Data() { return m_bytes.data(); }
    const char* Data() const { return m_bytes.data(); }
    size_t Size() const { return m_size; }
    // Keeps only the first size bytes (after a short read).
    void Truncate(size_t size);

private:
    CLargeArray<char> m_bytes;
    size_t m_size = 0;
};

}  // namespace vl

/*
 * Hands out zeroed memory from calloc below four mebibytes and from anonymous mmap at or above
 * that size; freeing repeats the same size test.
 */
#include "textcompare/LargeBuffer.h"

#include <cstdlib>
#include <sys/mman.h>

namespace vl {

namespace {

// Below this, the C library's allocator serves well enough.
constexpr size_t kLargeBlock = size_t{4} << 20;

}  // namespace

void* AllocateLargeZeroed(size_t bytes) {
    if (bytes == 0) return nullptr;
    if (bytes < kLargeBlock) return std::calloc(1, bytes);
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
    madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    return memory;
}

// The byte count must equal the one the block was allocated with, or the wrong release call is
// chosen.
void FreeLarge(void* memory, size_t bytes) {
    if (!memory) return;
    if (bytes < kLargeBlock)
        std::free(memory);
    else
        munmap(memory, bytes);
}

}  // namespace vl

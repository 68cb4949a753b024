#include "platform/HeapReturn.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

// The largest block still carved from the heap (above it, a block is mapped on its own and
// unmapped when freed): the allocator accepts at most this on 64-bit systems.
constexpr int kLargestHeapBlock = 32 * 1024 * 1024;
// A free top of the heap this large is given back: only after a floor's worth of pictures.
constexpr int kReturnedTop = 1024 * 1024 * 1024;

} // namespace

void KeepFreedMemory()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kReturnedTop);
#endif
}

} // namespace platform

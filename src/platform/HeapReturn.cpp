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
// Free room kept at a heap's top. A thread other than the first allocates from heaps of its
// own (64 MB each), and a heap whose every block was freed is unmapped whole, whatever the
// threshold above, unless the room kept reaches a heap's size: the game thread gave back
// 64 MB, several milliseconds, on the turn a summoned kind's sheets were freed.
constexpr int kKeptTop = 64 * 1024 * 1024;

} // namespace

void KeepFreedMemory()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kReturnedTop);
    mallopt(M_TOP_PAD, kKeptTop);
#endif
}

} // namespace platform

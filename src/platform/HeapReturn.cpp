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
// Free room kept at a heap's top. A thread with heaps of its own (64 MB each) has a heap whose
// every block was freed unmapped whole, whatever the threshold above, unless the room kept
// reaches a heap's size: the game thread gave back 64 MB, several milliseconds, on the turn a
// summoned kind's sheets were freed.
constexpr int kKeptTop = 64 * 1024 * 1024;
// Every thread allocates from the one heap, so that what one thread frees another reuses. With
// heaps of their own (the game thread, the loading workers, a thread for each sound), each
// kept the most its threads had ever held: over 67 runs in one program the resident memory
// grew from 0.7 GB to 3.1 GB.
constexpr int kHeaps = 1;

} // namespace

void KeepFreedMemory()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kReturnedTop);
    mallopt(M_TOP_PAD, kKeptTop);
    mallopt(M_ARENA_MAX, kHeaps);
#endif
}

void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace platform

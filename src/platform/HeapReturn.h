#pragma once
// When the C allocator gives freed memory back to the system.

namespace platform {

/// Freed memory stays with the program, for its next allocations, instead of going back to
/// the system as soon as the heap's top is free: giving back a sprite sheet's pixels (many
/// megabytes) kept the freeing thread in the system for milliseconds, and the next sheet
/// faulted the pages in again, a dropped frame each time a summoned kind came and went.
/// Called once at start; nothing where the allocator has no such setting.
void KeepFreedMemory();

} // namespace platform

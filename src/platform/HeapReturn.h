#pragma once
// When the C allocator gives freed memory back to the system.

namespace platform {

/// Freed memory stays with the program, for its next allocations, instead of going back to
/// the system as soon as the heap's top is free: giving back a sprite sheet's pixels (many
/// megabytes) kept the freeing thread in the system for milliseconds, and the next sheet
/// faulted the pages in again, a dropped frame each time a summoned kind came and went.
/// Called once at start; nothing where the allocator has no such setting.
void KeepFreedMemory();

/// Gives back to the system what the heap holds free. What KeepFreedMemory keeps during play
/// would otherwise stay with the program from run to run, so this is called where a run is
/// over and at the title, as a scene starts, where no frame of play waits for it: it costs
/// some 20 ms of the system's time per hundred megabytes given back. Nothing where the
/// allocator has no such call.
void ReturnFreedMemory();

} // namespace platform

#pragma once
// The live windows by SDL id, so that events and posted messages find their window.
// Internal to the window layer.

#include <cstdint>

namespace platform {

class NativeWindow;

namespace window_registry {
void Add(NativeWindow* window);
void Remove(NativeWindow* window);
/// The live window with this id, or null.
NativeWindow* Find(std::uint32_t id);
/// Whether the window is still alive (a posted message may outlive its window).
bool Contains(const NativeWindow* window);
} // namespace window_registry

} // namespace platform

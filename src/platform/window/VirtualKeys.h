#pragma once
// The virtual-key code (WindowMessage.h, namespace vk) that a key message carries for
// an SDL key symbol. Internal to the window layer.

#include <cstdint>

namespace platform {

/// The virtual-key code of an SDL key symbol, or 0 for a key without one.
std::uintptr_t VirtualKeyOf(std::int32_t sym);

} // namespace platform

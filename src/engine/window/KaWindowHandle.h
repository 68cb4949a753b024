#pragma once
// The handle of an engine window: opaque above the platform layer.

namespace platform {
class NativeWindow;
}

namespace Kavra::Window {

using KaWindowHandle = platform::NativeWindow*;

} // namespace Kavra::Window

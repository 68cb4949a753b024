#pragma once
// The running input system: while one lives, pads can be listed and opened. Keyboard
// and mouse states come from the window's events and need nothing more. Open and close
// it on the thread that pumps window events, or while no thread pumps them.

#include <memory>

namespace platform {

class InputContext {
public:
    /// Starts the joystick system; null when it cannot start.
    static std::unique_ptr<InputContext> Open();
    ~InputContext();
    InputContext(const InputContext&) = delete;
    InputContext& operator=(const InputContext&) = delete;

private:
    InputContext() = default;
};

} // namespace platform

#pragma once
// What other threads may ask of an engine window.

#include "engine/window/KaWindowHandle.h"

#include <cstdint>

namespace Kavra::Window {

class IKavraWinHookList;
struct KaWindowParams;

class IKavraWindow {
public:
    virtual ~IKavraWindow() = default;
    /// The window's hook list; other threads may add and remove hooks.
    virtual IKavraWinHookList& GetHookList() = 0;
    /// The window, or null while it does not exist. (Named apart from the thread's
    /// GetHandle, which a window also has.)
    virtual KaWindowHandle GetWindowHandle() const = 0;
    /// The creation parameters.
    virtual KaWindowParams& GetParams() = 0;
    /// The id of the thread that runs the window.
    virtual std::int32_t GetThreadId() const = 0;
};

} // namespace Kavra::Window

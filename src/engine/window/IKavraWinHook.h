#pragma once
// One receiver of a window's messages, in the window's ordered hook list.

#include "engine/window/KaWindowHandle.h"

#include <cstdint>

namespace Kavra::Window {

class IKavraWinHook {
public:
    virtual ~IKavraWinHook() = default;
    /// Nonzero when the hook consumed the message; later hooks then do not see it.
    virtual std::int32_t OnMessage(KaWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                   std::intptr_t lParam) = 0;
};

} // namespace Kavra::Window

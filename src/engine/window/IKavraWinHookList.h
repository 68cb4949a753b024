#pragma once
// The ordered list of a window's message hooks.

#include "engine/window/IKavraWinHook.h"

namespace Kavra::Window {

class IKavraWinHookList {
public:
    /// Appends a hook (not owned); the same hook may be added more than once.
    virtual void AddHook(IKavraWinHook* hook) = 0;
    /// Removes every entry that holds this hook.
    virtual void RemoveHook(IKavraWinHook* hook) = 0;
    /// Removes every entry.
    virtual void Clear() = 0;
    /// Offers the message to each hook in order; the first nonzero answer is returned.
    /// When none consumes it, the default handling's result.
    virtual std::intptr_t DispatchWindowMessage(KaWindowHandle window, std::uint32_t message,
                                                std::uintptr_t wParam, std::intptr_t lParam) = 0;
    /// As DispatchWindowMessage, but 0 when no hook consumes the message.
    virtual std::intptr_t DispatchDialogMessage(KaWindowHandle window, std::uint32_t message,
                                                std::uintptr_t wParam, std::intptr_t lParam) = 0;
    virtual ~IKavraWinHookList() = default;
};

} // namespace Kavra::Window

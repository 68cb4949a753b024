/*
 * Connects input devices with the engine's main window. The first three functions look the window
 * up on each call and do nothing, or give null, without one; FollowActivation turns a window
 * message into acquiring or letting go of a device's source.
 */
#include "engine/input_system/MainWindowHooks.h"

#include "engine/system/KaEngineRecord.h"
#include "engine/window/IKavraWinHookList.h"
#include "engine/window/IKavraWindow.h"
#include "platform/window/InputSource.h"
#include "platform/window/WindowMessage.h"

namespace Kavra::InputSystem {

Window::KaWindowHandle MainWindowHandle()
{
    Window::IKavraWindow* window = System::GetMainWindow();
    return window ? window->GetWindowHandle() : nullptr;
}

void ListenToMainWindow(Window::IKavraWinHook* hook)
{
    if (Window::IKavraWindow* window = System::GetMainWindow())
        window->GetHookList().AddHook(hook);
}

void StopListeningToMainWindow(Window::IKavraWinHook* hook)
{
    if (Window::IKavraWindow* window = System::GetMainWindow())
        window->GetHookList().RemoveHook(hook);
}

void FollowActivation(std::uint32_t message, std::uintptr_t wParam, platform::InputSource* source,
                      std::atomic<bool>& active, IKavraKeyBase& keys, bool inactiveLast)
{
    // Other size changes, such as minimising, match none of the three cases and change nothing.
    bool restored = message == platform::msg::kSize && wParam == platform::size_kind::kRestored;
    bool activated = message == platform::msg::kActivateApp && wParam != 0;
    bool deactivated = message == platform::msg::kActivateApp && wParam == 0;
    if (restored || activated) {
        if (source)
            source->Acquire();
        active = true;
    } else if (deactivated) {
        // By default the flag falls before the source is let go and the keys are cleared; with
        // inactiveLast it stays true until both are done.
        if (!inactiveLast)
            active = false;
        if (source)
            source->Unacquire();
        // A key held at deactivation would otherwise still read as down.
        keys.ClearAll();
        active = false;
    }
}

} // namespace Kavra::InputSystem

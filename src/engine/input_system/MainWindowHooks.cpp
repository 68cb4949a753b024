#include "engine/input_system/MainWindowHooks.h"

#include "engine/system/KaEngineRecord.h"
#include "engine/window/IKavraWinHookList.h"
#include "engine/window/IKavraWindow.h"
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

ActivationChange ActivationOf(std::uint32_t message, std::uintptr_t wParam)
{
    if (message == platform::msg::kSize && wParam == platform::size_kind::kRestored)
        return ActivationChange::kActivated;
    if (message == platform::msg::kActivateApp)
        return wParam != 0 ? ActivationChange::kActivated : ActivationChange::kDeactivated;
    return ActivationChange::kNone;
}

} // namespace Kavra::InputSystem

/*
 * Passes a window's messages through an ordered list of hooks until one returns nonzero. Both
 * dispatch calls take the recursive lock and hand over to Offer; they differ in what follows when
 * no hook consumes the message: default window handling or 0. count_ follows the list under the
 * same lock.
 */
#include "engine/window/KaWinHookList.h"

#include "engine/thread/KaCriticalSection.h"
#include "platform/window/WindowEvents.h"

#include <algorithm>
#include <vector>

namespace Kavra::Window {

void KaWinHookList::AddHook(IKavraWinHook* hook)
{
    Thread::KaCriticalLock lock(section_);
    hooks_.push_back(hook);
    ++count_;
}

void KaWinHookList::RemoveHook(IKavraWinHook* hook)
{
    Thread::KaCriticalLock lock(section_);
    // std::erase returns how many entries went, so a hook added twice lowers count_ by 2.
    count_ -= static_cast<std::int32_t>(std::erase(hooks_, hook));
}

void KaWinHookList::Clear()
{
    Thread::KaCriticalLock lock(section_);
    hooks_.clear();
    count_ = 0;
}

std::int32_t KaWinHookList::GetCount()
{
    Thread::KaCriticalLock lock(section_);
    return count_;
}

// The caller must hold section_, as the list is read here without locking.
std::int32_t KaWinHookList::Offer(KaWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam, bool& consumed)
{
    // A hook may add or remove hooks while it runs: walk a copy of the entries, and skip
    // a hook that has left the list meanwhile.
    std::vector<IKavraWinHook*> snapshot(hooks_.begin(), hooks_.end());
    for (IKavraWinHook* hook : snapshot) {
        // The pointer is compared before it is used, since a hook removed by an earlier one may
        // already be destroyed. Hooks added during the walk wait for a later dispatch.
        if (std::find(hooks_.begin(), hooks_.end(), hook) == hooks_.end())
            continue;
        if (std::int32_t result = hook->OnMessage(window, message, wParam, lParam)) {
            consumed = true;
            return result;
        }
    }
    consumed = false;
    return 0;
}

std::intptr_t KaWinHookList::DispatchWindowMessage(KaWindowHandle window, std::uint32_t message,
                                                   std::uintptr_t wParam, std::intptr_t lParam)
{
    Thread::KaCriticalLock lock(section_);
    bool consumed = false;
    std::int32_t result = Offer(window, message, wParam, lParam, consumed);
    if (consumed)
        return result;
    return platform::DefaultWindowProc(platform::WindowMessage{window, message, wParam, lParam});
}

std::intptr_t KaWinHookList::DispatchDialogMessage(KaWindowHandle window, std::uint32_t message,
                                                   std::uintptr_t wParam, std::intptr_t lParam)
{
    Thread::KaCriticalLock lock(section_);
    bool consumed = false;
    return Offer(window, message, wParam, lParam, consumed);
}

} // namespace Kavra::Window

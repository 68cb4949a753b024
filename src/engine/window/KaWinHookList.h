#pragma once
// A window's hooks in the order they were added. Other threads may add and remove
// hooks; a dispatch holds the list's lock while the hooks run, so a hook may change
// the list from inside a dispatch (the lock is recursive) while other threads wait.

#include "engine/thread/KaCriticalSection.h"
#include "engine/window/IKavraWinHookList.h"

#include <cstdint>
#include <list>

namespace Kavra::Window {

class KaWinHookList : public IKavraWinHookList {
public:
    KaWinHookList() = default;
    ~KaWinHookList() noexcept override = default;
    KaWinHookList(const KaWinHookList&) = delete;
    KaWinHookList& operator=(const KaWinHookList&) = delete;

    void AddHook(IKavraWinHook* hook) override;
    void RemoveHook(IKavraWinHook* hook) override;
    void Clear() override;
    std::intptr_t DispatchWindowMessage(KaWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                        std::intptr_t lParam) override;
    std::intptr_t DispatchDialogMessage(KaWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                        std::intptr_t lParam) override;

    /// The number of entries.
    std::int32_t GetCount();

private:
    /// The first nonzero answer of the hooks, or 0 with consumed false.
    std::int32_t Offer(KaWindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                       bool& consumed);

    std::list<IKavraWinHook*> hooks_; // guarded by section_
    std::int32_t count_ = 0;          // guarded by section_
    Thread::KaCriticalSection section_;
};

} // namespace Kavra::Window

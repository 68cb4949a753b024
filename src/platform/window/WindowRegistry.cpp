/*
 * Keeps one process-wide list of bare window pointers behind a mutex. Each call takes the lock
 * only for itself, so nothing guards the pointer Find returns once the call is over.
 */
#include "platform/window/WindowRegistry.h"

#include "platform/window/NativeWindow.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform::window_registry {
namespace {

std::mutex& Lock()
{
    static std::mutex mutex;
    return mutex;
}

// The list is built on first use; callers hold Lock() while they touch it.
std::vector<NativeWindow*>& Windows()
{
    static std::vector<NativeWindow*> windows;
    return windows;
}

} // namespace

void Add(NativeWindow* window)
{
    std::lock_guard guard(Lock());
    Windows().push_back(window);
}

void Remove(NativeWindow* window)
{
    std::lock_guard guard(Lock());
    std::erase(Windows(), window);
}

NativeWindow* Find(std::uint32_t id)
{
    std::lock_guard guard(Lock());
    for (NativeWindow* window : Windows())
        if (window->GetId() == id)
            return window;
    return nullptr;
}

bool Contains(const NativeWindow* window)
{
    std::lock_guard guard(Lock());
    return std::find(Windows().begin(), Windows().end(), window) != Windows().end();
}

} // namespace platform::window_registry

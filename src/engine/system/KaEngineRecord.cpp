/*
 * Holds the engine's process-wide state in one record behind free functions. The flag and the
 * window pointer are atomics with release stores and acquire loads; the directory is a plain
 * string handed out by reference, so a later set changes what earlier callers see.
 */
#include "engine/system/KaEngineRecord.h"

#include <atomic>
#include <utility>

namespace Kavra::System {

namespace {

struct EngineRecord {
    std::atomic<bool> alive{false};
    std::string baseDirectory;
    std::atomic<Window::IKavraWindow*> mainWindow{nullptr};
};

// Built on first call, so static objects elsewhere can use it during their own construction.
EngineRecord& Record()
{
    static EngineRecord record;
    return record;
}

} // namespace

bool IsEngineAlive() { return Record().alive.load(std::memory_order_acquire); }
void SetEngineAlive(bool alive) { Record().alive.store(alive, std::memory_order_release); }

const std::string& BaseDirectory() { return Record().baseDirectory; }
void SetBaseDirectory(std::string directory) { Record().baseDirectory = std::move(directory); }

Window::IKavraWindow* GetMainWindow() { return Record().mainWindow.load(std::memory_order_acquire); }
void SetMainWindow(Window::IKavraWindow* window)
{
    Record().mainWindow.store(window, std::memory_order_release);
}

} // namespace Kavra::System

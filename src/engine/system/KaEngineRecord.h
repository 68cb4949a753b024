#pragma once
// The engine's process-wide record: whether the engine is alive, the base directory and
// the main window. The engine manager fills it.

#include <string>

namespace Kavra::Window {
class IKavraWindow;
}

namespace Kavra::System {

/// True from the start of the engine manager's construction to the end of its destruction.
bool IsEngineAlive();
/// Written only on the main thread while no other engine thread runs.
void SetEngineAlive(bool alive);

/// The current directory at start-up, without a trailing separator.
const std::string& BaseDirectory();
void SetBaseDirectory(std::string directory);

/// The first engine window whose thread started; null before.
Window::IKavraWindow* GetMainWindow();
void SetMainWindow(Window::IKavraWindow* window);

} // namespace Kavra::System

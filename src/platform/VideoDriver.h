#pragma once
// Which video driver the program runs on: one with a screen, or one that draws nowhere.

#include <string>

namespace platform {

/// True when a video driver without a screen (offscreen, dummy) was asked for by name.
bool HeadlessVideoRequested();
/// True when windows can be shown on a screen, or a driver without one was asked for by
/// name; otherwise false, with the reason (no driver starts, or only one without a screen).
bool DisplayAvailable(std::string& reason);

} // namespace platform

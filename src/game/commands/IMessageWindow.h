#pragma once
// The dungeon message window as presentation commands see it: a log line to append.

#include <cstdint>
#include <string>

class IMessageWindow {
public:
    virtual ~IMessageWindow() = default;
    /// Appends a line (Shift-JIS) to the run's message log and shows it; a quiet style stores
    /// it without popping the window up.
    virtual void AddMessage(const std::string& text, std::uint8_t style) = 0;
};

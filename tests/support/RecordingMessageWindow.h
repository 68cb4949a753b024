#pragma once
// A message window that records the lines presentation commands add.

#include "game/commands/IMessageWindow.h"

#include <string>
#include <vector>

class RecordingMessageWindow : public IMessageWindow {
public:
    struct Line {
        std::string text;
        std::uint8_t style;
    };
    void AddMessage(const std::string& text, std::uint8_t style) override { lines.push_back({text, style}); }

    std::vector<Line> lines;
};

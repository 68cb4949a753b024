#pragma once
// Adds a line to the dungeon's message window at a time.

#include "game/commands/ICommand.h"

#include <string>

class IMessageWindow;

class CCmdLogMessage : public ICommand {
public:
    /// Without a window (null) the line goes nowhere.
    CCmdLogMessage(IMessageWindow* window, std::string text, float start, std::uint8_t style = 0)
        : window_(window), text_(std::move(text)), start_(start), style_(style)
    {
    }
    std::int32_t GetType() const override { return 16; }
    /// Done at the start time.
    bool Update(float dt) override;
    const std::string& Text() const { return text_; }

private:
    IMessageWindow* window_;
    std::string text_;
    float start_;
    float elapsed_ = 0;
    std::uint8_t style_;
};

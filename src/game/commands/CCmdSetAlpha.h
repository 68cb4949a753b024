#pragma once
// Fades an object's alpha over a window: easing out when it rises, easing in when it falls.

#include "game/commands/ICommand.h"

class IGameObj;

class CCmdSetAlpha : public ICommand {
public:
    CCmdSetAlpha(IGameObj* object, std::uint8_t from, std::uint8_t to, float start, float end)
        : object_(object), from_(from), to_(to), start_(start), end_(end)
    {
    }
    std::int32_t GetType() const override { return 15; }
    /// Done at the end time with the alpha at `to`; at once without object.
    bool Update(float dt) override;

private:
    IGameObj* object_;
    std::uint8_t from_, to_;
    float start_, end_;
    float elapsed_ = 0;
};

#pragma once
// Flickers an object's alpha over a window by two sine waves above a floor.

#include "game/commands/ICommand.h"

class IGameObj;

class CCmdWiggle : public ICommand {
public:
    CCmdWiggle(IGameObj* object, float start, float end, float frequency, float amplitude, float floorAlpha)
        : object_(object), start_(start), end_(end), frequency_(frequency), amplitude_(amplitude), floor_(floorAlpha)
    {
    }
    std::int32_t GetType() const override { return 25; }
    /// Done at the end time, the alpha left as it is; at once without object.
    bool Update(float dt) override;

private:
    IGameObj* object_;
    float start_, end_;
    float elapsed_ = 0;
    float frequency_, amplitude_, floor_;
};

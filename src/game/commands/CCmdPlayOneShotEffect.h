#pragma once
// Starts an effect object's animation at a time and leaves it to retire itself.

#include "game/commands/ICommand.h"

class IGameObj;

class CCmdPlayOneShotEffect : public ICommand {
public:
    CCmdPlayOneShotEffect(IGameObj* effect, float start) : effect_(effect), start_(start) {}
    std::int32_t GetType() const override { return 10; }
    /// Done at the start time; at once without effect.
    bool Update(float dt) override;

private:
    IGameObj* effect_;
    float start_;
    float elapsed_ = 0;
};

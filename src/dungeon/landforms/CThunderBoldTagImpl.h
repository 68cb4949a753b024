#pragma once
// A thunder tag (kind 31): the actor stepping on it is struck by lightning, harder for every
// thunder tag around it; those tags are used up with it.

#include "dungeon/landforms/CLandTagImpl.h"

#include <cstdint>

class CThunderBoldTagImpl : public CLandTagImpl {
public:
    using CLandTagImpl::CLandTagImpl;
    bool OnEnter(CCommandController& commands, IGameObj* arriving) override;

    /// The damage of the last strike (20 n to 30 n for n tags), 0 before any.
    std::int32_t LastDamage() const { return lastDamage_; }

private:
    std::int32_t lastDamage_ = 0;
};

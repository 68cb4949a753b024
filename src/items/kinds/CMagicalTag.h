#pragma once
// One of seven effects, by a draw: slow, warp, sleep, confusion, drunkenness, an explosion or
// water.

#include "items/kinds/CTagImpl.h"

class CMagicalTag : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;

private:
    void TurnToWater(CCommandController& commands, CActor& user, CActor& target, float delay);
};

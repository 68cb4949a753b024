#pragma once
// Takes the party one level down (to one point below the level's threshold) and others one rank.

#include "items/kinds/CTagImpl.h"

class CLevelDownTag : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
};

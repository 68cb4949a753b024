#pragma once
// Mokou's normal attack: the ordinary hit bursts into a pillar of fire (effect 73, SE 23).

#include "characters/moves/RestyledStrike.h"

class KickOfFire : public RestyledStrike {
public:
    static constexpr HitFx kFireFx{73, 23, -1, 50, -5, 1.5f};

    explicit KickOfFire(CDungeonMap* map = nullptr) : RestyledStrike(map, kFireFx) {}
};

#pragma once
// Flandre's normal attack: the ordinary hit shows her own burst (effect 52, SE 61), low on the
// target and at its natural size.

#include "characters/moves/RestyledStrike.h"

class FlanAttack : public RestyledStrike {
public:
    static constexpr HitFx kFlanFx{52, 61, -1, 50, 0, 1.0f};

    explicit FlanAttack(CDungeonMap* map = nullptr) : RestyledStrike(map, kFlanFx) {}
};

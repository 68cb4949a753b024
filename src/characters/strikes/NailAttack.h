#pragma once
// Remilia's normal attack: the ordinary hit shows claw marks (effect 78, SE 46).

#include "characters/moves/RestyledStrike.h"

class NailAttack : public RestyledStrike {
public:
    static constexpr HitFx kNailFx{78, 46, -1, 50, 15, 1.3f};

    explicit NailAttack(CDungeonMap* map = nullptr) : RestyledStrike(map, kNailFx) {}
};

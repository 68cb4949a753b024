#pragma once
// Nue's normal attack: the ordinary hit shows the trident's marks (effect 78, SE 46).

#include "characters/moves/RestyledStrike.h"

class TridentAttack : public RestyledStrike {
public:
    static constexpr HitFx kTridentFx{78, 46, -1, 50, 15, 1.5f};

    explicit TridentAttack(CDungeonMap* map = nullptr) : RestyledStrike(map, kTridentFx) {}
};

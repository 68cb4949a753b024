#pragma once
// A strike shown as a sword's cut (effect 80, SE 46): the normal attack of the characters
// that fight with a blade.

#include "characters/moves/RestyledStrike.h"

class SlashAttack : public RestyledStrike {
public:
    static constexpr HitFx kSlashFx{80, 46, -1, 50, 15, 1.5f};

    explicit SlashAttack(CDungeonMap* map = nullptr) : RestyledStrike(map, kSlashFx) {}
};

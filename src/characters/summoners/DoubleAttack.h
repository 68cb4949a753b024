#pragma once
// Aya's strike: the plain strike, twice (the equipment decides instead for the party).

#include "game/attacks/CStrikeAttack.h"

class DoubleAttack : public CStrikeAttack {
public:
    explicit DoubleAttack(CDungeonMap* map = nullptr) : CStrikeAttack(map) { ownRepeatCount = 2; }
};

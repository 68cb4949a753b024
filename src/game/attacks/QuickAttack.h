#pragma once
// Chen's normal strike: more swings the higher her rank, each of them weaker.

#include "game/attacks/CStrikeAttack.h"

#include <cstdint>

class QuickAttack : public CStrikeAttack {
public:
    /// Twice the rank byte in swings (at least one), each at 1 / swings + 0.1 of the damage.
    QuickAttack(CDungeonMap* map, std::int32_t rank);
};
